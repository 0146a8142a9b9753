#include "settings/settings_screen.hpp"

#include <cmath>

#include "core/app_values.hpp"
#include "core/object_types.hpp"
#include "settings/types.hpp"
#include "core/settings_file.hpp"
#include "core/theme.hpp"
#include "platform/utf8.hpp"
#include "text/arabic.hpp"
#include "settings/release_look.hpp"
#include "settings/theme_dialog.hpp"

namespace settings {
namespace {

// Under the foreground's bands like the pages; the dimmer covers the title
// and its buttons too, and lies under the dialog (theme_dialog.cpp).
namespace depth {
constexpr int panel = 470, rows = 460, switches = 450, dimmer = 60;
}

// The arrow of the theme row, left of its centre; the theme's name, below it.
constexpr double kArrowDx = -200, kCaptionDy = 10;
// The notification row's words on its place, below its name and clear of
// its switch at the left.
constexpr double kReminderCaptionDx = 30, kReminderCaptionDy = 16;
constexpr core::ThemedColour kCaptionColour{"muted", "muted"};

constexpr SwitchState kNotifications{.field = &GeneralSettings::turnOffOn, .store = core::write_notifications};
constexpr SwitchState kAds{.field = &GeneralSettings::AdsOffOn, .store = core::write_ads};

constexpr SettingButtonRow kRows[] = {
    {.type = type::Button_Theme, .label = 0},
    {.type = type::Button_Notification, .label = 1, .flips = &kNotifications},
    {.type = type::Button_Ads, .label = 2, .flips = &kAds},
};

constexpr SwitchRow kSwitches[] = {
    {.type = type::Notification_ON_OFF, .shows = &kNotifications},
    {.type = type::ADS_ON_OFF, .shows = &kAds},
};

// The state as the (first) panel holds it; off on a screen without one.
double state_of(const rt::World& w, const SwitchState& s) {
  auto* panel = w.first_as<GeneralSettings>(type::General_Settings);
  return panel ? panel->*s.field : 0;
}

// The state into every panel and into the settings.
void set_state(rt::World& w, const SwitchState& s, double on) {
  w.each<GeneralSettings>(type::General_Settings, [&](GeneralSettings& p) { p.*s.field = on; });
  s.store(w, on);
}

// 1 if it is not 1, else 0.
void flip(rt::World& w, const SwitchState& s) {
  if (!w.exists(type::General_Settings)) return;
  set_state(w, s, state_of(w, s) == 1 ? 0 : 1);
}

// Opacities stay on tenths, so that they read as the app's values in the
// trace; the comparisons allow a tolerance far below a step.
double tenths(double v) { return std::round(v * 10) / 10; }
constexpr double kTolerance = 1e-9;

}  // namespace

// ------------------------------------------------------------------- panel

void GeneralSettings::create(rt::World& w) {
  const core::Globals& g = core::globals(w);
  turnOffOn = core::switch_state(g.TurnOffOn);
  AdsOffOn = core::switch_state(g.adsOffOn);
}

void GeneralSettings::draw(rt::World& w) { w.canvas().sprite(sprite, core::theme_frame(w), x, y); }

// -------------------------------------------------------------------- rows

void SettingButton::create(rt::World& w) {
  label_ = core::ThemedStrip::named(w, "spr_Button_Settings_Ar_Light", "spr_Button_Settings_Ar_Dark");
  if (!row_.flips) {
    caption_ = core::ThemedStrip::named(w, "spr_color_Type_Light", "spr_color_Type_Dark");
    arrow_ = w.strip("Button_open");
  }
  if (row_.flips == &kNotifications)
    if (auto caption = core::app_hooks(w).reminders_caption) {
      reminders_caption_ = platform::encode_utf8(text::adjust_arabic_text(platform::decoded_utf8(caption(w))));
    }
}

// Behind an open dialog the rows show no pressed look.
void SettingButton::update(rt::World& w) { frame = dialog_open(w) ? kIdleFrame : held_over_frame(w, *this); }

// Nothing while a dialog is open: the theme row makes no second one and the
// switch rows are blocked.
void SettingButton::released(rt::World& w) {
  if (dialog_open(w)) return;
  if (row_.flips)
    flip(w, *row_.flips);
  else
    open_theme_dialog(w);
}

std::optional<bool> SettingButton::switched_on(const rt::World& w) const {
  if (!row_.flips) return std::nullopt;
  return state_of(w, *row_.flips) == 1;
}

void SettingButton::draw(rt::World& w) {
  auto& canvas = w.canvas();
  canvas.sprite(sprite, dialog_open(w) ? kIdleFrame : frame, x, y);
  canvas.sprite(label_.in(w), row_.label, x, y);
  if (!reminders_caption_.empty()) {
    core::TextStyle style(w);
    style.use("font_Universal2_Small", kCaptionColour);
    canvas.text(x + kReminderCaptionDx, y + kReminderCaptionDy, reminders_caption_);
  }
  if (row_.flips) return;
  canvas.sprite(arrow_, 0, x + kArrowDx, y);
  canvas.sprite(caption_.in(w), core::theme_frame(w), x, y + kCaptionDy);  // "light" or "dark"
}

// ---------------------------------------------------------------- switches

void Switch::update(rt::World& w) {
  if (state_of(w, *row_.shows) > 0.5) {
    if (frame < kSwitchOn) frame += kSwitchStep;
  } else if (frame > kSwitchOff) {
    frame -= kSwitchStep;
  }
}

// ------------------------------------------------------------------ dimmer

void Dimmer::update(rt::World& w) {
  if (dialog_open(w)) {
    if (alpha <= kDimmerMost - kDimmerStep + kTolerance) alpha = tenths(alpha + kDimmerStep);
  } else if (alpha >= kDimmerStep - kTolerance) {
    alpha = tenths(alpha - kDimmerStep);
  }
}

void Dimmer::draw(rt::World& w) {
  if (!dialog_open(w)) return;
  auto& canvas = w.canvas();
  double cx = rt::World::kWidth / 2.0, cy = rt::World::kHeight / 2.0;
  canvas.state().colour = platform::kBlack;
  canvas.state().alpha = alpha;
  canvas.rect(cx - kDimmerWidth / 2, cy - kDimmerHeight / 2, cx + kDimmerWidth / 2, cy + kDimmerHeight / 2);
  canvas.state().alpha = 1;
}

void set_notifications(rt::World& w, double on) { set_state(w, kNotifications, core::switch_state(on)); }

void register_settings_screen(core::TypeRegistry& r) {
  using R = core::TypeRegistry;
  r.add(type::General_Settings,
        {.make = R::maker<GeneralSettings>(), .sprite = "spr_General_Settings", .depth = depth::panel});
  for (const SettingButtonRow& row : kRows)
    r.add(row.type, {.make = R::maker<SettingButton>(row), .sprite = "spr_Button_Settings", .depth = depth::rows});
  for (const SwitchRow& s : kSwitches)
    r.add(s.type, {.make = R::maker<Switch>(s), .sprite = "spr_Button_On_Off", .depth = depth::switches});
  r.add(type::small_Hud, {.make = R::maker<Dimmer>(), .depth = depth::dimmer});
}

}  // namespace settings
