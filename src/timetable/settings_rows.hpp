// The prayer-times settings (rm_Prayer_Settings): one row for the place,
// which leads to the place chooser, and one for each way of reckoning and
// reminding, which a tap moves to its next value and app.ini keeps. Also
// the prayer-times screen's link to them (Times_Settings_Link), which
// leads straight to the chooser while no place is set.
#pragma once

#include <string>

#include "core/push_button.hpp"
#include "core/registry.hpp"
#include "timetable/choices.hpp"
#include "timetable/prayer_time_link.hpp"

namespace timetable {

enum class Setting { place, method, madhab, high_latitude_rule, hijri_correction, remind_before };

struct SettingRow {
  core::ButtonRow button;
  Setting setting = Setting::place;
};

class SettingButton : public core::PushButton {
 public:
  explicit SettingButton(const SettingRow& row) : PushButton(row.button), setting_(row.setting) {}
  Setting setting() const { return setting_; }
  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override;
  // Reads the value it shows again.
  void refresh(rt::World& w);

 protected:
  void on_create(rt::World& w) override;

 private:
  Setting setting_;
  std::u32string value_;
  platform::StripId arrow_ = platform::kNoStrip;
};

class SettingsLink : public LinkButton {
 public:
  using LinkButton::LinkButton;

 protected:
  void on_create(rt::World& w) override;
};

// The Arabic names of the methods, the schools, the rules, a Hijri
// correction and a reminder's lead, as the rows show them.
std::u32string method_title(times::Method m);
std::u32string remind_before_title(int minutes);

void register_settings_rows(core::TypeRegistry& r);

}  // namespace timetable
