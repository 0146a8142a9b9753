#include "quran/viewer.hpp"

#include <string>

#include "core/hooks.hpp"
#include "core/object_types.hpp"
#include "quran/types.hpp"
#include "platform/utf8.hpp"
#include "text/arabic.hpp"

namespace quran {
namespace {

using core::PushButton;

constexpr double kW = rt::World::kWidth, kH = rt::World::kHeight;
constexpr int kLastPage = 23;

// The control bar stands behind the page, which leaves a window for it;
// its buttons, the toolbar and the exit button are drawn over the page.
namespace depth {
constexpr int control_bar = 70, page = 60, control_buttons = 50, tap_strip = 45, toolbar = 40, exit_button = 30;
}

constexpr double kTapStripY = 56;
constexpr double kControlBarY = 648;
constexpr double kExitBesideToolbar = 210;
constexpr int kExitFrames = 3;  // the exit button stays this long after the rest has gone

Viewer* viewer(const rt::World& w) { return w.first_as<Viewer>(type::Texture_Sowar); }

// The viewer's page, written into every viewer.
void set_page(rt::World& w, int page) {
  w.each<Viewer>(type::Texture_Sowar, [&](Viewer& v) { v.frame = page; });
}

// ---------------------------------------------------------------- toolbar

class Toolbar : public rt::Instance {
 public:
  void create(rt::World& w) override {
    x = kW / 2;
    y = Viewer::kToolbarShown;
    w.create(type::Button_Exit_Image, x + kExitBesideToolbar, y);
  }
  void draw(rt::World& w) override { w.canvas().sprite(sprite, core::theme_frame(w), x, y); }
};

// Closing: the viewer, the toolbar and the control bar go at once; the
// exit button stays drawn where it was for 3 frames more. They go for good
// (each opening makes new ones), so many openings keep nothing behind.
class ExitButton : public PushButton {
 public:
  using PushButton::PushButton;
  void timer_fired(rt::World& w) override { w.destroy(this); }

 protected:
  void after_pointer(rt::World& w) override {
    if (rt::Instance* toolbar = w.first(type::Menu_Exit_Image)) {
      x = toolbar->x + kExitBesideToolbar;
      y = toolbar->y;
    }
  }
};

void close_viewer(rt::World& w, PushButton& exit) {
  for (rt::TypeId t : {type::Texture_Sowar, type::Photo_Controller, type::Button_Next_Image, type::Button_Last_Image,
                       type::Menu_Exit_Image})
    w.destroy_all(t);
  exit.timer = kExitFrames;
}

// ------------------------------------------------------------ control bar

class ControlBar : public rt::Instance {
 public:
  void create(rt::World& w) override {
    x = kW / 2;
    y = kControlBarY;
    w.create(type::Button_Next_Image, x + 100, y);
    w.create(type::Button_Last_Image, x - 40, y);
  }
  void draw(rt::World& w) override { w.canvas().sprite(sprite, core::theme_frame(w), x, y); }
};

// Both act only while a viewer is open. Next goes up to the last page,
// as far as the drag gesture does.
void next_page(rt::World& w, PushButton&) {
  if (Viewer* v = viewer(w); v && v->frame < kLastPage) set_page(w, v->frame + 1);
}
void previous_page(rt::World& w, PushButton&) {
  if (Viewer* v = viewer(w); v && v->frame >= 1) set_page(w, v->frame - 1);
}

constexpr core::ButtonRow kButtons[] = {
    {.type = type::Button_Next_Image,
     .strip = "ic_Button_Next_Dark",
     .depth = depth::control_buttons,
     .action = next_page},
    {.type = type::Button_Last_Image,
     .strip = "ic_Button_Preview_Dark",
     .depth = depth::control_buttons,
     .action = previous_page},
};

constexpr core::ButtonRow kExitButton[] = {
    {.type = type::Button_Exit_Image,
     .strip = "spr_Button_Exit_Image_Light",
     .look = {"spr_Button_Exit_Image_Light", "spr_Button_Exit_Image_Dark"},
     .depth = depth::exit_button,
     .action = close_viewer},
};

}  // namespace

// ----------------------------------------------------------------- viewer

void Viewer::create(rt::World& w) {
  frame = 0;
  x = kW / 2;
  y = kH / 2;
  show_menu = 1;
  pages_ = core::ThemedStrip::named(w, "spr_tex_Sowar_Light", "spr_tex_Sowar_Dark");
  text::adjust_arabic_text(U"  الصفحة  ", label_);
  w.create(type::Menu_Exit_Image, kW / 2, kToolbarShown);
  // One tap strip serves every opening: it is never taken away.
  if (!w.exists(type::Hider2)) w.create(type::Hider2, kW / 2, kTapStripY);
  w.create(type::Photo_Controller, kW / 2, kControlBarY);
}

// Put away (show_menu 1), the toolbar slides up to rest at -33; shown, down
// to 32: 13 frames either way.
void Viewer::slide_toolbar(rt::World& w) {
  rt::Instance* toolbar = w.first(type::Menu_Exit_Image);
  if (!toolbar) return;
  if (show_menu == 1 && toolbar->y > -kToolbarShown) toolbar->y -= kToolbarStep;
  if (show_menu == 0 && toolbar->y < kToolbarShown) toolbar->y += kToolbarStep;
}

// A press on the tap strip (not on the toolbar over it) shows or puts away
// the toolbar; a press anywhere off the strip puts it away.
void Viewer::take_taps(rt::World& w) {
  if (!w.input().pressed) return;
  bool on_strip = w.pointer_over_any(type::Hider2);
  if (on_strip && !w.pointer_over_any(type::Menu_Exit_Image))
    show_menu = show_menu == 1 ? 0 : 1;
  else if (!on_strip && show_menu == 0)
    show_menu = 1;
}

void Viewer::update(rt::World& w) {
  x = kW / 2;
  y = kH / 2;
  slide_toolbar(w);
  take_taps(w);
}

// The page, then its label: the page number in digits before the shaped
// word "page", centred under the page in the theme's ink.
void Viewer::draw(rt::World& w) {
  auto& canvas = w.canvas();
  canvas.sprite(pages_.in(w), frame, x, y);
  canvas.state().font = "font_Universal";
  canvas.state().colour = core::dark(w) ? platform::kWhite : platform::kBlack;
  std::string text = std::to_string(frame);
  platform::append_utf8(label_, text);
  canvas.text(kW / 2 + 160, 700, std::move(text));
}

void open_viewer(rt::World& w, int page) {
  w.create(type::Texture_Sowar, kW, kH);
  set_page(w, page);
}

// ----------------------------------------------------------------- gesture

// A press sets the press point (unless it is over the player, a list cover
// or the backdrop); while held, the first move right of it turns to the
// next page and the first move left to the previous one, one page a press;
// a release readies the next press. Nothing happens while the pointer is
// over the tap strip.
bool turn_pages(rt::World& w, core::PressGesture& gesture) {
  Viewer* v = viewer(w);
  if (!v) return false;
  if (w.pointer_over_any(type::Hider2)) return true;
  const rt::Input& in = w.input();
  if (in.pressed && !core::pointer_over(w, core::kPlayer | core::kListCover | core::kBackdrop)) gesture.x = in.x;
  if (in.held) {
    if (in.x > gesture.x && gesture.once == 0 && v->frame < kLastPage) {
      set_page(w, v->frame + 1);
      gesture.once = 1;
    }
    if (in.x < gesture.x && gesture.once == 0 && v->frame > 0) {
      set_page(w, v->frame - 1);
      gesture.once = 1;
    }
  } else if (in.released) {
    gesture.once = 0;
  }
  return true;
}

void register_viewer(core::TypeRegistry& r) {
  using R = core::TypeRegistry;
  r.add(type::Texture_Sowar, {.make = R::maker<Viewer>(), .sprite = "spr_tex_Sowar_Light", .depth = depth::page});
  r.add(type::Menu_Exit_Image, {.make = R::maker<Toolbar>(), .sprite = "spr_Menu_Exit_Image", .depth = depth::toolbar});
  r.add(type::Hider2, {.make = R::maker<rt::Instance>(), .sprite = "spr_Hider2", .depth = depth::tap_strip});
  r.add(type::Photo_Controller,
        {.make = R::maker<ControlBar>(), .sprite = "spr_Photo_Controller", .depth = depth::control_bar});
  core::register_buttons(r, kButtons);
  core::register_buttons<ExitButton>(r, kExitButton);
}

}  // namespace quran
