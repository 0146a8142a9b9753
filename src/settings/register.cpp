/*
 * Registers the settings screen's types, then the theme dialog's, in one registry.
 */
#include "settings/register.hpp"

#include "settings/settings_screen.hpp"
#include "settings/theme_dialog.hpp"

namespace settings {
void register_types(core::TypeRegistry& r) {
  register_settings_screen(r);
  register_theme_dialog(r);
}
}  // namespace settings
