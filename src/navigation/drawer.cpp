/*
 * Runs the sliding drawer from a single number, the x of the handle. drawer_step builds the track,
 * whose create makes the handle, and then the panel. Pointer events move the handle or set flags
 * on it; Panel::update then shifts it towards open or closed, moves the panel along and creates
 * the items. Two requests steer that motion: Show_List on the Controller asks for opening,
 * HideList on the handle for the fast close. The items read the handle's x to decide what they
 * draw and whether a tap counts.
 */
#include "navigation/drawer.hpp"

#include <algorithm>

#include "core/app_values.hpp"
#include "core/banner.hpp"
#include "core/controller.hpp"
#include "core/object_types.hpp"
#include "core/screens.hpp"
#include "core/theme.hpp"
#include "navigation/knob.hpp"
#include "navigation/types.hpp"

namespace navigation {
namespace {

using core::PushButton;

namespace depth {
constexpr int panel = 40, track = 35, items = 30, handle = 20, title_buttons = 90;
}

// Without a Controller the answer is 0, no request, so the drawer can still come to rest closed.
double show_list(const rt::World& w) {
  auto* c = w.first_as<core::Controller>(type::Button_Parents);
  return c ? c->Show_List : 0;
}

bool on_topic_screen(const rt::World& w) { return core::is_topic_screen(w.screen()); }

bool off_topic_screens(const rt::World& w) { return !on_topic_screen(w); }

// ------------------------------------------------------------------ items

constexpr double kItemStartX = 182;

// The six items, as the panel creates them: each row says at which height
// it stands, its frame of the icon and label strips (its label) and the
// screen it leads to.
struct DrawerItemRow {
  core::ButtonRow button;
  double y = 0;
};

class DrawerItem : public PushButton {
 public:
  explicit DrawerItem(const DrawerItemRow& row) : PushButton(row.button) {}
  void draw(rt::World& w) override;

 protected:
  void on_create(rt::World& w) override {
    x = kItemStartX;
    icons_ = w.strip("icons_hider_Menu");
    labels_ = w.strip("spr_Button_Text_ar");
    no_icon_ = w.strip("icons_hider_Empty");
  }
  // animate places the panel at the handle's x minus 237, so the items stand at 184 when the
  // drawer rests open at 421. With no panel an item keeps its last x.
  void before_pointer(rt::World& w) override {
    if (rt::Instance* panel = w.first(type::Heather_Menu)) x = panel->x;
  }

 private:
  platform::StripId icons_ = platform::kNoStrip, labels_ = platform::kNoStrip, no_icon_ = platform::kNoStrip;
};

// Icon and label while the drawer is open at all; an empty icon while the
// handle is left of its closed place; at exactly closed, neither.
void DrawerItem::draw(rt::World& w) {
  PushButton::draw(w);
  auto& canvas = w.canvas();
  double position = drawer_position(w);
  if (position > kClosed) {
    canvas.sprite(icons_, row().label, x - 135, y);
    canvas.sprite(labels_, row().label, x, y);
  } else if (position < kClosed) {
    canvas.sprite(no_icon_, 0, x - 135, y);
  }
}

// Opening with the list button takes the handle through 306, 356 and 406: at 356 a tap still does
// nothing, at 406 it leads on. leads_to is dereferenced unchecked, so a row with this action must
// set it; the Home row has neither.
void go_to_section(rt::World& w, PushButton& b) {
  if (drawer_position(w) >= kItemsAct) w.go_to(*b.row().leads_to);
}

bool home_is_current(const rt::World& w, const PushButton&) {
  return core::is_learning_screen(w.screen()) && w.exists(type::Heather_Menu);
}

// The label is a frame number in both the icon strip and the text strip, so the two strips must
// keep the same order. Creating, switching off and registering the items all walk this table, so a
// new row needs no change there.
constexpr DrawerItemRow kItems[] = {
    {.button = {.type = type::Button_Home,
                .strip = "spr_Button",
                .label = 0,
                .depth = depth::items,
                .current = home_is_current},
     .y = 200},
    {.button = {.type = type::Button_prayers_ablution,
                .strip = "spr_Button",
                .label = 1,
                .depth = depth::items,
                .leads_to = screen::rm_prayers_ablution,
                .action = go_to_section},
     .y = 278},
    {.button = {.type = type::Button_Quran,
                .strip = "spr_Button",
                .label = 2,
                .depth = depth::items,
                .leads_to = screen::rm_Quran,
                .action = go_to_section},
     .y = 356},
    {.button = {.type = type::Button_Settinges,
                .strip = "spr_Button",
                .label = 3,
                .depth = depth::items,
                .leads_to = screen::rm_Settinges,
                .action = go_to_section},
     .y = 440},
    {.button = {.type = type::Button_About,
                .strip = "spr_Button",
                .label = 4,
                .depth = depth::items,
                .leads_to = screen::rm_About,
                .action = go_to_section},
     .y = 520},
    {.button = {.type = type::Button_Prayer_Times,
                .strip = "spr_Button",
                .label = 5,
                .depth = depth::items,
                .leads_to = screen::rm_Prayer_Times,
                .action = go_to_section},
     .y = 600},
};

// ---------------------------------------------------- list and Back buttons

void open_drawer(rt::World& w, PushButton&) {
  if (!on_topic_screen(w) || show_list(w) == 1) return;
  // hide must be cleared along with the request: animate sets it to 1 at rest, and while it is 1
  // the opening step is skipped even with Show_List at 1.
  w.each<Panel>(type::Heather_Menu, [](Panel& p) { p.hide = 0; });
  core::set_show_list(w, 1);
}

void go_back(rt::World& w, PushButton&) {
  if (!on_topic_screen(w)) w.go_to(core::back_from(w.screen()));
  core::readd_banner(w);
}

// The two shown tests are exact opposites, so no screen passes both.
constexpr core::ButtonRow kHeaderButtons[] = {
    {.type = type::Button_List,
     .blocked_by = core::kViewer,
     .strip = "spr_Button_List_Light",
     .look = {"spr_Button_List_Light", "spr_Button_List_Dark"},
     .depth = depth::title_buttons,
     .action = open_drawer,
     .shown = on_topic_screen},
    // Shielded by the page viewer, which covers it on rm_QuranPicture: a tap
    // on the viewer's own exit button, which lies over it, must not also
    // leave the screen.
    {.type = type::Button_Back,
     .blocked_by = core::kViewer,
     .strip = "spr_Button_Back_Light",
     .look = {"spr_Button_Back_Light", "spr_Button_Back_Dark"},
     .depth = depth::title_buttons,
     .action = go_back,
     .shown = off_topic_screens},
};

}  // namespace

// The fallback is exactly kClosed because some callers test for equality: a press on the list's
// scroll bar is refused at any other value, even at 40, where a closing snap can stand for one
// frame.
double drawer_position(const rt::World& w) {
  rt::Instance* handle = w.first(type::sound_slider);
  return handle ? handle->x : kClosed;
}

// ------------------------------------------------------------------ track

void Track::create(rt::World& w) {
  double width = w.canvas().strip_width(sprite);
  leftLimit = x - width / 2 + 5;
  rightLimit = x + width / 2 - 10;
  // The handle gets its own copies of the limits, so changing the track's later would not reach
  // it. It starts at the left limit, and the snap in animate then settles it on kClosed.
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
  // clicked makes follow_drag place the handle once although grab is 0. The snap takes over when
  // the button is up.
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
  // The open request must go too: while it stands, animate adds 40 per frame below kOpen, which
  // would undo most of each closing step of 50.
  core::set_show_list(w, 0);
}

void Handle::held(rt::World& w) {
  if (!on_topic_screen(w)) return;
  grab = 1;
  // The offset keeps the handle from jumping to the pointer. With x at 100 and the pointer at 90
  // it is 10, so a pointer at 130 puts the handle at 140, limits permitting.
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
  // On a learning screen that is no topic screen the drawer stays as it stands, though its items
  // may still be created below.
  if (on_topic_screen(w)) animate(w, *handle);
  if (core::is_learning_screen(w.screen())) {
    // Button_Home stands for the whole set: without this test a further set of items would be
    // created on every update with the drawer open.
    if (handle->x > kClosed && !w.exists(type::Button_Home))
      for (const DrawerItemRow& item : kItems) w.create(item.button.type, kItemStartX, item.y);
  } else {
    for (const DrawerItemRow& item : kItems) w.deactivate_all(item.button.type);
  }
}

// The snap, the fast close and the open request act on the same x in turn,
// so their steps add up within a frame.
void Panel::animate(rt::World& w, Handle& handle) {
  double& hx = handle.x;
  // The panel takes its x before the steps below change the handle's, so it shows them one update
  // later.
  x = hx - 237;
  if (hx > kClosed)
    w.deactivate_all(type::Button_List);
  else
    w.activate_all(type::Button_List);
  if (!w.input().held && handle.HideList == 0) {
    // A step may overshoot and is put right in the next frame: closing goes 60, 50, 40, then 46;
    // opening from 405 goes 415, 425, then 421. The handle thus ends exactly on kClosed or kOpen.
    if (hx <= kSnapDivide)
      hx = hx > kClosed ? hx - kSnapStep : kClosed;
    else
      hx = hx < kOpen ? hx + kSnapStep : kOpen;
  }
  // This relies on the snap having set exactly kClosed. An open request keeps hide at 0, or the
  // drawer could never leave its closed place.
  if (hx == kClosed && show_list(w) == 0) hide = 1;
  if (handle.HideList == 1) {
    // From 421 this goes 371, 321, 271, 221, 171, 121. The next frame only clears HideList, and
    // the snap covers the rest in steps of 10.
    if (hx >= kFastCloseEnd)
      hx -= kFastCloseStep;
    else
      handle.HideList = 0;
  }
  // Up to kSnapDivide the snap pulls back 10 of these 40, beyond it adds 10 more: 46, 86, 116,
  // 146, 176, 206, 256, 306, 356, 406, 456, and then the snap sets 421.
  if (show_list(w) == 1 && hide == 0 && hx < kOpen) hx += kOpenStep;
}

void Panel::draw(rt::World& w) {
  if (core::is_learning_screen(w.screen())) w.canvas().sprite(sprite, 0, x, y);
}

// The track creates its handle at once; the panel follows once a handle
// exists. Elsewhere the drawer's parts are switched off.
void drawer_step(rt::World& w) {
  if (!core::is_learning_screen(w.screen())) {
    for (rt::TypeId t : {type::sound_slider, type::Heather_Menu}) w.deactivate_all(t);
    for (const DrawerItemRow& item : kItems) w.deactivate_all(item.button.type);
    return;
  }
  if (!w.exists(type::sound_bar)) w.create(type::sound_bar, 192, rt::World::kHeight / 2.0);
  // The panel's first x is provisional, as animate replaces it with the handle's x minus 237.
  if (!w.exists(type::Heather_Menu))
    if (rt::Instance* handle = w.first(type::sound_slider))
      w.create(type::Heather_Menu, handle->x - 230, rt::World::kWidth / 2.0 + 120);
}

void register_drawer(core::TypeRegistry& r) {
  using R = core::TypeRegistry;
  r.add(type::sound_bar, {.make = R::maker<Track>(), .sprite = "spr_sound_Bar", .depth = depth::track});
  r.add(type::sound_slider, {.make = R::maker<Handle>(), .sprite = "spr_sound_slider", .depth = depth::handle});
  r.add(type::Heather_Menu, {.make = R::maker<Panel>(), .sprite = "spr_heather_Menu", .depth = depth::panel});
  // The items need their own class for the moving x and the extra strips; the header buttons do
  // without one.
  core::register_buttons<DrawerItem>(r, kItems);
  core::register_buttons(r, kHeaderButtons);
}

}  // namespace navigation
