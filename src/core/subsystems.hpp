// Each subsystem registers the object types it implements; the screens'
// own creation steps are set here too.
#pragma once

#include "core/registry.hpp"
#include "runtime/screen.hpp"
#include "runtime/world.hpp"

namespace core {
void register_types(TypeRegistry& r);
void set_screen_steps(rt::ScreenTable& screens);
}  // namespace core
namespace navigation {
class ScrollButton;
void register_types(core::TypeRegistry& r);
}  // namespace navigation
namespace screens {
void register_types(core::TypeRegistry& r);
}
namespace quran {
void register_types(core::TypeRegistry& r);
// Places (and on the first frame creates) the page-image surah list; the
// screen controller calls it on every frame of rm_QuranPicture.
void arrange_page_list(rt::World& w);
// The page-turn gesture, which drag scrolling hands over to while the page
// viewer is open.
void turn_pages(rt::World& w, navigation::ScrollButton& gesture);
}  // namespace quran
namespace settings {
void register_types(core::TypeRegistry& r);
}
namespace ads {
void register_types(core::TypeRegistry& r);
}
