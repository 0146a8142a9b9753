/*
 * Enters the section's types, screen functions and two type ids in the tables its callers pass in.
 */
#include "quran/register.hpp"

#include "quran/lists.hpp"
#include "quran/player.hpp"
#include "quran/types.hpp"
#include "quran/viewer.hpp"

namespace quran {

void register_types(core::TypeRegistry& r) {
  r.name_types(kFirstType, kTypeNames);
  register_player(r);
  register_lists(r);
  register_viewer(r);
}

void add_screen_hooks(core::ScreenTable& table) {
  // Held by reference so that both assignments reach the table's own entry rather than a copy.
  core::ScreenHooks& picture = table[screen::rm_QuranPicture].hooks;
  picture.controller_step = arrange_page_list;
  picture.viewer_gesture = turn_pages;
}

void add_hooks(core::AppHooks& hooks) {
  hooks.viewer = type::Texture_Sowar;
  hooks.player = type::MusicPlayer;
}
}  // namespace quran
