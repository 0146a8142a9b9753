// The link at the foot of each prayer page (Prayer_Time_Link): the page's
// prayer's time today at the stored place, and a tap leads to the
// prayer-times screen; without a place, the link alone. Also the button
// the other links of the prayer times share.
#pragma once

#include <string>

#include "core/push_button.hpp"

namespace timetable {

// A button that leads on: its words centred, the forward arrow at its left.
class LinkButton : public core::PushButton {
 public:
  using PushButton::PushButton;
  void draw(rt::World& w) override;

 protected:
  // What it says; called from on_create.
  void set_words(rt::World& w, std::u32string text);

 private:
  std::u32string text_;
  platform::StripId arrow_ = platform::kNoStrip;
};

class PrayerTimeLink : public LinkButton {
 public:
  using LinkButton::LinkButton;

 protected:
  void on_create(rt::World& w) override;
};

void register_prayer_time_link(core::TypeRegistry& r);

}  // namespace timetable
