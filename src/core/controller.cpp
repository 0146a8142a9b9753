/*
 * Runs a controller's share of each frame and its keys. It starts with a copy of the app-wide
 * theme, and while that copy is non-zero writes it out on every update. The screen, drawer and
 * reminder steps follow in that order, each skipped when its hook is unset.
 */
#include "core/controller.hpp"

#include "core/app_values.hpp"
#include "core/hooks.hpp"
#include "core/object_types.hpp"
#include "core/screens.hpp"
#include "core/settings_file.hpp"
#include "core/theme.hpp"

namespace core {

double current_theme(const rt::World& w) {
  if (auto* c = w.first_as<Controller>(type::Button_Parents)) return c->theme;
  return w.values<Globals>().Theme;
}

void set_show_list(rt::World& w, double value) {
  w.each<Controller>(type::Button_Parents, [&](Controller& c) { c.Show_List = value; });
}

void Controller::create(rt::World& w) {
  theme = globals(w).Theme;
  Show_List = 0;
}

void Controller::update(rt::World& w) {
  // Over kPlayer a held button still gives frame 0; elsewhere on this object it gives 2.
  if (pointer_over(w, kPlayer))
    frame = 0;
  else
    frame = w.pointer_over(*this) && w.input().held ? 2 : 0;

  if (theme != 0) write_theme(w, theme);  // a dark theme is kept on every frame

  if (auto step = screen_row(w).hooks.controller_step) step(w);
  if (auto drawer = app_hooks(w).drawer_step) drawer(w);
  if (auto reminders = app_hooks(w).reminder_step) reminders(w);
}

void Controller::key(rt::World& w, rt::Key k) {
  switch (k) {
    case rt::Key::R:
      w.restart();
      break;
    case rt::Key::Escape:
      escape(w);
      break;
    case rt::Key::Enter:
      // Stopping first keeps a quick second Enter from layering the sound over itself.
      if (w.audio().is_playing("aud_shot1")) w.audio().stop("aud_shot1");
      w.audio().play("aud_shot1", 17);
      break;
  }
}

// Escape does what the screen's row says; every rule but `leaves` closes an
// open theme dialog when the screen stays.
void Controller::escape(rt::World& w) {
  const AppHooks& hooks = app_hooks(w);
  // With no hook set the dialog counts as closed, so leaves_unless_dialog then leaves at once.
  bool dialog = hooks.dialog_open && hooks.dialog_open(w);
  switch (screen_row(w).escape) {
    case Escape::ends_app:
      w.end();
      break;
    case Escape::goes_back:
      w.go_to(screen::rm_menu_1_Difinition);
      break;
    case Escape::leaves:
      w.go_to(back_from(w.screen()));
      return;
    case Escape::leaves_unless_dialog:
      if (!dialog) {
        w.go_to(screen::rm_menu_1_Difinition);
        return;
      }
      // Here a dialog is open, so the screen stays and only the close below runs.
      break;
    case Escape::closes_dialog:
      break;
  }
  if (dialog && hooks.close_dialog) hooks.close_dialog(w);
}

}  // namespace core
