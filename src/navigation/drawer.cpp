#include "navigation/drawer.hpp"

#include <algorithm>

#include "core/app_values.hpp"
#include "core/banner.hpp"
#include "core/controller.hpp"
#include "core/object_types.hpp"
#include "core/theme.hpp"
#include "navigation/knob.hpp"

namespace navigation {
namespace {

using core::PushButton;
using core::Variant;

namespace depth {
constexpr int panel = 40, track = 35, items = 30, handle = 20, title_buttons = 90;
}

double show_list(const rt::World& w) {
  auto* c = w.first_as<core::Controller>(type::Button_Parents);
  return c ? c->Show_List : 0;
}

bool on_topic_screen(const rt::World& w) { return core::is_topic_screen(w.screen()); }

// ------------------------------------------------------------------ items

struct Item {
  rt::TypeId type;
  double y;
  int k;                  // its frame of the icon and label strips
  rt::ScreenId leads_to;  // for Button_Home: none (it is where the user is)
};
constexpr Item kItems[] = {
    {type::Button_Home, 200, 0, screen::rm_menu_1_Difinition},
    {type::Button_prayers_ablution, 278, 1, screen::rm_prayers_ablution},
    {type::Button_Quran, 356, 2, screen::rm_Quran},
    {type::Button_Settinges, 440, 3, screen::rm_Settinges},
    {type::Button_About, 520, 4, screen::rm_About},
};
constexpr double kItemStartX = 182;

const Item& item_of(rt::TypeId t) {
  for (const Item& i : kItems)
    if (i.type == t) return i;
  return kItems[0];
}

class DrawerItem : public PushButton {
 public:
  using PushButton::PushButton;
  void create(rt::World&) override { x = kItemStartX; }

 protected:
  void before_pointer(rt::World& w) override {
    if (rt::Instance* panel = w.first(type::Heather_Menu)) x = panel->x;
  }
};

void go_to_section(rt::World& w, PushButton& b) {
  if (drawer_position(w) >= kItemsAct) w.go_to(item_of(b.type).leads_to);
}

void draw_item(rt::World& w, PushButton& b) {
  const Item& item = item_of(b.type);
  auto& canvas = w.canvas();
  canvas.sprite(b.sprite, b.frame, b.x, b.y);
  double position = drawer_position(w);
  if (position > kClosed) {
    canvas.sprite(w.strip("icons_hider_Menu"), item.k, b.x - 135, b.y);
    canvas.sprite(w.strip("spr_Button_Text_ar"), item.k, b.x, b.y);
  } else if (position < kClosed) {
    canvas.sprite(w.strip("icons_hider_Empty"), 0, b.x - 135, b.y);
  }
}

bool home_is_current(const rt::World& w) {
  return core::is_learning_screen(w.screen()) && w.exists(type::Heather_Menu);
}

// ---------------------------------------------------- list and Back buttons

void open_drawer(rt::World& w, PushButton&) {
  if (!on_topic_screen(w) || show_list(w) == 1) return;
  w.each<Panel>(type::Heather_Menu, [](Panel& p) { p.hide = 0; });
  core::set_show_list(w, 1);
}

void draw_list_button(rt::World& w, PushButton& b) {
  if (on_topic_screen(w)) core::draw_frame_of(w, b, core::themed(w, "spr_Button_List_Light", "spr_Button_List_Dark"));
}

void go_back(rt::World& w, PushButton&) {
  if (!on_topic_screen(w)) w.go_to(screen::rm_menu_1_Difinition);
  core::readd_banner(w);
}

void draw_back_button(rt::World& w, PushButton& b) {
  if (!on_topic_screen(w)) core::draw_frame_of(w, b, core::themed(w, "spr_Button_Back_Light", "spr_Button_Back_Dark"));
}

const core::ButtonRow kButtons[] = {
    {type::Button_Home, Variant::tab, "spr_Button", depth::items, nullptr, draw_item, home_is_current,
     core::HitTarget::own_instance, core::make_button<DrawerItem>},
    {type::Button_prayers_ablution, Variant::plain, "spr_Button", depth::items, go_to_section, draw_item, nullptr,
     core::HitTarget::own_instance, core::make_button<DrawerItem>},
    {type::Button_Quran, Variant::plain, "spr_Button", depth::items, go_to_section, draw_item, nullptr,
     core::HitTarget::own_instance, core::make_button<DrawerItem>},
    {type::Button_Settinges, Variant::plain, "spr_Button", depth::items, go_to_section, draw_item, nullptr,
     core::HitTarget::own_instance, core::make_button<DrawerItem>},
    {type::Button_About, Variant::plain, "spr_Button", depth::items, go_to_section, draw_item, nullptr,
     core::HitTarget::own_instance, core::make_button<DrawerItem>},
    {type::Button_List, Variant::viewer_shielded, "spr_Button_List_Light", depth::title_buttons, open_drawer,
     draw_list_button},
    {type::Button_Back, Variant::plain, "spr_Button_Back_Light", depth::title_buttons, go_back, draw_back_button},
};

}  // namespace

double drawer_position(const rt::World& w) {
  rt::Instance* handle = w.first(type::sound_slider);
  return handle ? handle->x : kClosed;
}

// ------------------------------------------------------------------ track

void Track::create(rt::World& w) {
  double width = w.canvas().strip_width(sprite);
  leftLimit = x - width / 2 + 5;
  rightLimit = x + width / 2 - 10;
  handle = w.create_as<Handle>(type::sound_slider, x, y);
  handle->leftLimit = leftLimit;
  handle->rightLimit = rightLimit;
  handle->x = leftLimit;
  handle->clicked = 0;
}

void Track::pressed(rt::World& w) {
  double px = w.input().x;
  if (!on_topic_screen(w) || !handle || !(px > leftLimit && px < rightLimit)) return;
  handle->x = px;
  handle->clicked = 1;
}

void Track::draw(rt::World& w) { w.canvas().sprite(sprite, 1, x, y); }

void Track::fields(rt::FieldList& f) const {
  f.add("leftLimit", leftLimit);
  f.add("rightLimit", rightLimit);
}

// ----------------------------------------------------------------- handle

void Handle::pressed(rt::World& w) {
  if (!on_topic_screen(w) || x < kOpen) return;
  HideList = 1;  // a tap on the open drawer's handle closes it
  core::set_show_list(w, 0);
}

void Handle::held(rt::World& w) {
  if (!on_topic_screen(w)) return;
  grab = 1;
  xx = x - w.input().x;
}

void Handle::update(rt::World& w) {
  follow_drag(w.input().held, w.input().x, xx, leftLimit, rightLimit, grab, clicked, x);
}

void Handle::draw(rt::World& w) {
  w.canvas().sprite(sprite, 1, x, y);
  // From the first handle drawn on, all text is centred on its point.
  w.canvas().state().halign = platform::HAlign::centre;
  w.canvas().state().valign = platform::VAlign::middle;
}

void Handle::fields(rt::FieldList& f) const {
  f.add("leftLimit", leftLimit);
  f.add("rightLimit", rightLimit);
  f.add("grab", grab);
  f.add("xx", xx);
  f.add("clicked", clicked);
  f.add("HideList", HideList);
}

// ------------------------------------------------------------------ panel

void Panel::update(rt::World& w) {
  auto* handle = w.first_as<Handle>(type::sound_slider);
  if (!handle) return;
  if (on_topic_screen(w)) animate(w, *handle);
  if (core::is_learning_screen(w.screen())) {
    if (handle->x > kClosed && !w.exists(type::Button_Home))
      for (const Item& item : kItems) w.create(item.type, kItemStartX, item.y);
  } else {
    for (const Item& item : kItems) w.deactivate_all(item.type);
  }
}

// The snap, the fast close and the open request act on the same x in turn,
// so their steps add up within a frame.
void Panel::animate(rt::World& w, Handle& handle) {
  double& hx = handle.x;
  x = hx - 237;
  if (hx > kClosed)
    w.deactivate_all(type::Button_List);
  else
    w.activate_all(type::Button_List);
  if (!w.input().held && handle.HideList == 0) {
    if (hx <= kSnapDivide)
      hx = hx > kClosed ? hx - kSnapStep : kClosed;
    else
      hx = hx < kOpen ? hx + kSnapStep : kOpen;
  }
  if (hx == kClosed && show_list(w) == 0) hide = 1;
  if (handle.HideList == 1) {
    if (hx >= kFastCloseEnd)
      hx -= kFastCloseStep;
    else
      handle.HideList = 0;
  }
  if (show_list(w) == 1 && hide == 0 && hx < kOpen) hx += kOpenStep;
}

void Panel::draw(rt::World& w) {
  if (core::is_learning_screen(w.screen())) w.canvas().sprite(sprite, 0, x, y);
}

void register_drawer(core::TypeRegistry& r) {
  r.add(type::sound_bar, {core::TypeRegistry::maker<Track>(), "spr_sound_Bar", depth::track});
  r.add(type::sound_slider, {core::TypeRegistry::maker<Handle>(), "spr_sound_slider", depth::handle});
  r.add(type::Heather_Menu, {core::TypeRegistry::maker<Panel>(), "spr_heather_Menu", depth::panel});
  core::register_buttons(r, kButtons);
}

}  // namespace navigation
