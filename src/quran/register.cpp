/*
 * Enters the section's player, lists and viewer in the type registry, and hooks its page-image
 * screen into the screen table.
 */
#include "quran/register.hpp"

#include "quran/lists.hpp"
#include "quran/player.hpp"
#include "quran/viewer.hpp"

namespace quran {

void register_types(core::TypeRegistry& r) {
  register_player(r);
  register_lists(r);
  register_viewer(r);
}

void add_screen_hooks(core::ScreenTable& table) {
  core::ScreenHooks& picture = table[screen::rm_QuranPicture].hooks;
  // Assigning replaces whatever hook the screen held here.
  picture.controller_step = arrange_page_list;
  picture.viewer_gesture = turn_pages;
}

}  // namespace quran
