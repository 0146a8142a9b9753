// The link at the foot of each prayer page (Prayer_Time_Link): the page's
// prayer's time today at the stored place, and a tap leads to the
// prayer-times screen; without a place, the link alone.
#pragma once

#include <string>

#include "core/push_button.hpp"

namespace timetable {

class PrayerTimeLink : public core::PushButton {
 public:
  explicit PrayerTimeLink(const core::ButtonRow& row) : PushButton(row) {}
  void draw(rt::World& w) override;

 protected:
  void on_create(rt::World& w) override;

 private:
  std::u32string text_;
  platform::StripId arrow_ = platform::kNoStrip;
};

void register_prayer_time_link(core::TypeRegistry& r);

}  // namespace timetable
