/*
 * Names and registers the settings types, and gives the app hooks the theme dialog's open check
 * and its closing on Escape.
 */
#include "settings/register.hpp"

#include "settings/settings_screen.hpp"
#include "settings/theme_dialog.hpp"
#include "settings/types.hpp"

namespace settings {
void register_types(core::TypeRegistry& r) {
  r.name_types(kFirstType, kTypeNames);
  register_settings_screen(r);
  register_theme_dialog(r);
}

void add_hooks(core::AppHooks& hooks) {
  hooks.dialog_open = dialog_open;
  hooks.close_dialog = close_dialog_on_escape;
}
}  // namespace settings
