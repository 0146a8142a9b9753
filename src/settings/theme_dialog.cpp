/*
 * Builds, draws and closes the theme picker shown over the settings screen. Creating the panel
 * sets off the rest: it makes two choices and a cancel button, and each choice makes its own mark.
 * Releasing a choice goes through choose_theme, which ends in the same close_theme_dialog that the
 * cancel button calls, while escape only deactivates the panel. Drawing asks the world for the
 * theme each time, so no instance keeps a copy of it.
 */
#include "settings/theme_dialog.hpp"

#include "core/controller.hpp"
#include "core/numbers.hpp"
#include "core/object_types.hpp"
#include "settings/types.hpp"
#include "core/settings_file.hpp"
#include "settings/release_look.hpp"

namespace settings {
namespace {

// Over the settings screen and its dimmer (settings_screen.cpp).
namespace depth {
constexpr int panel = 50, buttons = 45, marks = 40;
}

// A ThemeChoice holds its row by reference, so the row must outlive it; a table at namespace scope
// lasts as long as the program.
constexpr ChoiceRow kChoices[] = {
    {.type = type::Button_ThemeLight, .theme = 0, .dy = kLightDy, .label = 0, .mark = type::Button_choose1},
    {.type = type::Button_ThemeDark, .theme = 1, .dy = kDarkDy, .label = 1, .mark = type::Button_choose2},
};

// The two themes lie on either side of 0.5, so exactly one row matches: a stored 0.7 is dark,
// giving the first mark frame 0 and the second frame 1.
constexpr MarkRow kMarks[] = {
    {.type = type::Button_choose1, .theme = 0},
    {.type = type::Button_choose2, .theme = 1},
};

}  // namespace

bool dialog_open(const rt::World& w) { return w.exists(type::ThemeMenu); }

void close_dialog_on_escape(rt::World& w) { w.deactivate_all(type::ThemeMenu); }

void open_theme_dialog(rt::World& w) { w.create(type::ThemeMenu, rt::World::kWidth / 2.0, rt::World::kHeight / 2.0); }

void close_theme_dialog(rt::World& w) {
  for (rt::TypeId t :
       {type::ThemeMenu, type::Button_ThemeLight, type::Button_ThemeDark, type::Button_choose1, type::Button_choose2})
    w.destroy_all(t);  // each opening makes a new dialog, so a closed one goes for good
  // This only starts the countdown; timer_fired does the destroying. Closing again before it ends
  // sets it back to the full count.
  for (rt::Instance* cancel : w.all(type::Button_Cancel)) cancel->timer = kCancelLingers;
}

void choose_theme(rt::World& w, double theme) {
  if (!core::same(core::current_theme(w), theme)) {
    w.each<core::Controller>(type::Button_Parents, [&](core::Controller& c) { c.theme = theme; });
    core::write_theme(w, theme);
  }
  // When a choice's release led here, that choice is among the instances destroyed, so nothing
  // after this call may use it.
  close_theme_dialog(w);
}

// ------------------------------------------------------------------- panel

void ThemeMenu::create(rt::World& w) {
  title_ = w.strip("spr_ThemeMenu_Ar");
  for (const ChoiceRow& c : kChoices) w.create(c.type, x, y + c.dy);
  w.create(type::Button_Cancel, x + kCancelDx, y + kCancelDy);
}

void ThemeMenu::draw(rt::World& w) {
  // Read once, so panel and title show the same theme.
  int f = core::theme_frame(w);
  w.canvas().sprite(sprite, f, x, y);
  w.canvas().sprite(title_, f, x, y);
}

// ----------------------------------------------------------------- choices

void ThemeChoice::create(rt::World& w) {
  label_ = core::ThemedStrip::named(w, "spr_Button_ThemeType_Ar_Light", "spr_Button_ThemeType_Ar_Dark");
  w.create(row_.mark, x + kMarkDx, y);
}

void ThemeChoice::update(rt::World& w) { frame = held_over_frame(w, *this); }

void ThemeChoice::draw(rt::World& w) {
  w.canvas().sprite(sprite, frame, x, y);
  // Here the theme selects the strip and the row selects the frame; the cancel button's label
  // instead has one strip with a frame per theme.
  w.canvas().sprite(label_.in(w), row_.label, x, y);
}

// A theme other than 0 and 1 (an edited file) counts as its look: dark above 0.5.
void ChoiceMark::update(rt::World& w) { frame = core::dark(w) == (row_.theme > 0.5) ? 1 : 0; }

// ------------------------------------------------------------------ cancel

void CancelButton::create(rt::World& w) {
  look_ = core::ThemedStrip::named(w, "spr_Button_Cancel_Light", "spr_Button_Cancel_Dark");
  label_ = w.strip("spr_Button_Cancel_Ar");
}

void CancelButton::update(rt::World& w) { frame = held_over_frame(w, *this); }

// Each cancel button goes by itself, so a newer dialog's cancel button made
// in the frames between stays.
void CancelButton::timer_fired(rt::World& w) { w.destroy(this); }

void CancelButton::draw(rt::World& w) {
  w.canvas().sprite(look_.in(w), frame, x, y);
  w.canvas().sprite(label_, core::theme_frame(w), x, y);
}

void register_theme_dialog(core::TypeRegistry& r) {
  using R = core::TypeRegistry;
  r.add(type::ThemeMenu, {.make = R::maker<ThemeMenu>(), .sprite = "spr_ThemeMenu", .depth = depth::panel});
  for (const ChoiceRow& c : kChoices)
    r.add(c.type, {.make = R::maker<ThemeChoice>(c), .sprite = "spr_Button_ThemeType", .depth = depth::buttons});
  for (const MarkRow& m : kMarks)
    r.add(m.type, {.make = R::maker<ChoiceMark>(m), .sprite = "spr_Button_choose", .depth = depth::marks});
  // The sprite named here is not what appears in the dark theme: CancelButton::draw paints look_
  // instead.
  r.add(type::Button_Cancel,
        {.make = R::maker<CancelButton>(), .sprite = "spr_Button_Cancel_Light", .depth = depth::buttons});
}

}  // namespace settings
