// The object types of the Quran section, and the steps it adds to its
// screens.
#pragma once

#include "core/hooks.hpp"
#include "core/registry.hpp"
#include "core/screens.hpp"

namespace quran {
void register_types(core::TypeRegistry& r);
// On rm_QuranPicture: the page-image list, laid out by the screen
// controller, and the page-turn gesture that drag scrolling hands over to
// while the viewer is open.
void add_screen_hooks(core::ScreenTable& table);
// The shields that are the Quran section's: the page viewer and the player.
void add_hooks(core::AppHooks& hooks);
}  // namespace quran
