/*
 * Fills the type registry with the core's types and gives the hooks the two shield types the core
 * owns. Names go in first, because add throws for an id that has none. Each entry then supplies a
 * factory and, where needed, a strip, a depth and persistence.
 */
#include "core/register.hpp"

#include "core/boot.hpp"
#include "core/controller.hpp"
#include "core/furniture.hpp"
#include "core/object_types.hpp"

namespace core {

// Depths of the screen furniture (greater is drawn first).
namespace depth {
// The backdrop at 1000 therefore lies beneath the rest, and the spinner at -10 lands on top of the
// splash at 0.
constexpr int backdrop = 1000, list_cover = 300, foreground = 200, title = 100, splash = 0, spinner = -10;
}

void register_types(TypeRegistry& r) {
  r.name_types(kFirstType, kTypeNames);
  using R = TypeRegistry;
  r.add(type::FO, {.make = R::maker<FirstOpenTracker>(), .persistent = true});
  r.add(type::Loading_Page, {.make = R::maker<Splash>(), .sprite = "spr_splash", .depth = depth::splash});
  r.add(type::Loading_obj, {.make = R::maker<Spinner>(), .sprite = "spr_Loading_Light", .depth = depth::spinner});
  r.add(type::Button_Parents, {.make = R::maker<Controller>()});
  r.add(type::Hud, {.make = R::maker<Hud>(), .sprite = "spr_Button_Text_ar_Hud", .depth = depth::title});
  r.add(type::Rooms_switch_Back, {.make = R::maker<RoomsSwitchBack>()});
  r.add(type::image, {.make = R::maker<ThemedImage>(), .sprite = "spr_back_Pmenu", .depth = depth::backdrop});
  r.add(type::Forground, {.make = R::maker<Foreground>(), .sprite = "spr_Forground", .depth = depth::foreground});
  r.add(type::Hider, {.make = R::maker<ThemedImage>(), .sprite = "spr_Hider", .depth = depth::list_cover});
  // One a frame while the button is held, each gone after 5 frames: reused.
  r.add(type::Scroll_Tab, {.make = [] { return std::make_unique<PointerMarker>(true); },
                           .renew = [](rt::Instance& i) { static_cast<PointerMarker&>(i) = PointerMarker(true); }});
  r.add(type::mouse_hover, {.make = [] { return std::make_unique<PointerMarker>(false); }});
}

// Writes these two fields alone, so hooks already set by other subsystems survive the call.
void add_hooks(AppHooks& hooks) {
  hooks.list_cover = type::Hider;
  hooks.backdrop = type::image;
}
}  // namespace core
