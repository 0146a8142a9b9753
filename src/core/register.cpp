#include "core/boot.hpp"
#include "core/controller.hpp"
#include "core/furniture.hpp"
#include "core/subsystems.hpp"

namespace core {

// Depths of the screen furniture (greater is drawn first).
namespace depth {
constexpr int backdrop = 1000, list_cover = 300, foreground = 200, title = 100, splash = 0, spinner = -10;
}

void register_types(TypeRegistry& r) {
  r.add(type::FO, {TypeRegistry::maker<FirstOpenTracker>(), "", 0, /*persistent=*/true});
  r.add(type::Loading_Page, {TypeRegistry::maker<Splash>(), "spr_splash", depth::splash});
  r.add(type::Loading_obj, {TypeRegistry::maker<Spinner>(), "spr_Loading_Light", depth::spinner});
  r.add(type::Button_Parents, {TypeRegistry::maker<Controller>()});
  r.add(type::Hud, {TypeRegistry::maker<Hud>(), "spr_Button_Text_ar_Hud", depth::title});
  r.add(type::Rooms_switch_Back, {TypeRegistry::maker<RoomsSwitchBack>()});
  r.add(type::image, {TypeRegistry::maker<ThemedImage>(), "spr_back_Pmenu", depth::backdrop});
  r.add(type::Forground, {TypeRegistry::maker<Foreground>(), "spr_Forground", depth::foreground});
  r.add(type::Hider, {TypeRegistry::maker<ThemedImage>(), "spr_Hider", depth::list_cover});
  r.add(type::Scroll_Tab, {[] { return std::make_unique<PointerMarker>(true); }});
  r.add(type::mouse_hover, {[] { return std::make_unique<PointerMarker>(false); }});
}

void set_screen_steps(rt::ScreenTable& screens) { screens.at(screen::rm_Boot).on_create = boot_screen_step; }

}  // namespace core
