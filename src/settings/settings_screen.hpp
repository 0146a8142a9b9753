// The settings screen rm_Settinges: the panel General_Settings, which holds
// the two switch states; the rows Button_Theme (opens the theme dialog),
// Button_Notification and Button_Ads (each flips a switch state); the
// switches Notification_ON_OFF and ADS_ON_OFF, which run to the state they
// show; and the dimmer small_Hud behind an open theme dialog.
//
// A flip is stored at once, in "app"/"1" or "app"/"2" and in the app-wide
// TurnOffOn or adsOffOn, so the next visit and the next start show what
// the user chose.
#pragma once

#include <optional>

#include "core/registry.hpp"
#include "core/theme.hpp"
#include "runtime/world.hpp"

namespace settings {

class GeneralSettings : public rt::Instance {
 public:
  double turnOffOn = 0;  // the notification switch: 0 off, 1 on
  double AdsOffOn = 0;   // the advertisement switch: 0 off, 1 on

  void create(rt::World& w) override;
  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override {
    f.add("turnOffOn", turnOffOn);
    f.add("AdsOffOn", AdsOffOn);
  }
};

// A switch state: the panel's field that holds it, and its writer (which
// sets the app-wide value and the settings key).
struct SwitchState {
  double GeneralSettings::*field = nullptr;
  void (*store)(rt::World&, double) = nullptr;
};

// A row: its frame of the row label strips and the state it flips; the
// theme row flips none, opens the dialog and names the theme in force.
struct SettingButtonRow {
  rt::TypeId type = 0;
  int label = 0;
  const SwitchState* flips = nullptr;
};

class SettingButton : public rt::Instance {
 public:
  explicit SettingButton(const SettingButtonRow& row) : row_(row) {}
  void create(rt::World& w) override;
  void update(rt::World& w) override;
  void released(rt::World& w) override;
  void draw(rt::World& w) override;
  // Whether the switch the row flips is on; nothing for the theme row,
  // which flips none.
  std::optional<bool> switched_on(const rt::World& w) const;

 private:
  const SettingButtonRow& row_;
  core::ThemedStrip label_, caption_;
  platform::StripId arrow_ = platform::kNoStrip;
  std::string reminders_caption_;  // the notification row's, in display form
};

// Switch frames of spr_Button_On_Off: from off to on, a step a frame.
inline constexpr int kSwitchOff = 0, kSwitchOn = 18, kSwitchStep = 2;

struct SwitchRow {
  rt::TypeId type = 0;
  const SwitchState* shows = nullptr;
};

class Switch : public rt::Instance {
 public:
  explicit Switch(const SwitchRow& row) : row_(row) {}
  void update(rt::World& w) override;

 private:
  const SwitchRow& row_;
};

// The dimmer: its opacity steps up to kDimmerMost while a dialog is open
// and down to 0 while none is; it is drawn only while one is, a black
// rectangle kDimmerWidth by kDimmerHeight around the screen centre.
inline constexpr double kDimmerStep = 0.1, kDimmerMost = 0.7;
inline constexpr double kDimmerWidth = 500, kDimmerHeight = 800;

class Dimmer : public rt::Instance {
 public:
  double alpha = 0;

  void update(rt::World& w) override;
  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override { f.add("alpha", alpha); }
};

void register_settings_screen(core::TypeRegistry& r);

// Sets the notification switch from outside its row (a browser that
// refused the permission turns it back off): the settings file, the
// app-wide value and the panel in view, if any.
void set_notifications(rt::World& w, double on);

}  // namespace settings
