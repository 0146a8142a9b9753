#include "navigation/scrolling.hpp"

#include <algorithm>
#include <cmath>

#include "core/object_types.hpp"
#include "core/subsystems.hpp"
#include "core/theme.hpp"
#include "navigation/drawer.hpp"
#include "navigation/knob.hpp"

namespace navigation {
namespace {

namespace depth {
constexpr int bars = 150, sliders = 149;
}

// The three bar and slider pairs.
struct Pair {
  rt::TypeId bar, slider;
  const char* strip;  // the bar's, whose height sets the limits
  int bar_frame[2];   // by theme: light, dark
  int slider_frame[2];
  bool press_needs_closed_drawer;
};
constexpr Pair kPairs[] = {
    {type::page_bar, type::page_slider, "spr_page_Bar", {0, 1}, {0, 1}, false},
    {type::List_bar, type::List_slider, "spr_page_Bar", {0, 0}, {1, 1}, true},
    {type::List_bar2, type::List_slider2, "spr_page_Bar2", {1, 0}, {1, 1}, false},
};

const Pair& pair_of(rt::TypeId t) {
  for (const Pair& p : kPairs)
    if (p.bar == t || p.slider == t) return p;
  return kPairs[0];
}

// The slider that drag scrolling moves on a screen, and whether the drawer
// must be closed for it to move.
struct DragRule {
  rt::TypeId slider;
  bool needs_closed_drawer;
};
DragRule drag_rule(rt::ScreenId s) {
  switch (s) {
    case screen::rm_Quran:
      return {type::List_slider, false};
    case screen::rm_QuranPicture:
      return {type::List_slider2, false};
    case screen::rm_prayers_ablution:
    case screen::rm_About:
      return {type::page_slider, false};
    default:
      return {type::page_slider, true};
  }
}

}  // namespace

bool pointer_shielded(const rt::World& w) {
  return w.pointer_over_any(type::MusicPlayer) || w.pointer_over_any(type::Hider) || w.pointer_over_any(type::image);
}

// ------------------------------------------------------------------- bars

void ScrollBar::create(rt::World& w) {
  const Pair& p = pair_of(type);
  double half = w.canvas().strip_height(sprite) / 2.0;
  UpLimit = y + half - 10;
  DownLimit = y - half + 10;
  slider = w.create_as<ScrollSlider>(p.slider, x, y);
  slider->UpLimit = UpLimit;
  slider->DownLimit = DownLimit;
  slider->clicked = 0;
  slider->y = DownLimit;
}

void ScrollBar::pressed(rt::World& w) {
  double py = w.input().y;
  if (!slider || !(py > DownLimit && py < UpLimit)) return;
  if (pair_of(type).press_needs_closed_drawer && drawer_position(w) != kClosed) return;
  slider->y = py;
  slider->clicked = 1;
}

void ScrollBar::draw(rt::World& w) { w.canvas().sprite(sprite, pair_of(type).bar_frame[core::theme_frame(w)], x, y); }

void ScrollBar::fields(rt::FieldList& f) const {
  f.add("UpLimit", UpLimit);
  f.add("DownLimit", DownLimit);
}

// ---------------------------------------------------------------- sliders

void ScrollSlider::held(rt::World& w) {
  grab = 1;
  yy = y - w.input().y;
}

void ScrollSlider::update(rt::World& w) {
  follow_drag(w.input().held, w.input().y, yy, DownLimit, UpLimit, grab, clicked, y);
}

void ScrollSlider::draw(rt::World& w) {
  w.canvas().sprite(sprite, pair_of(type).slider_frame[core::theme_frame(w)], x, y);
}

void ScrollSlider::fields(rt::FieldList& f) const {
  f.add("UpLimit", UpLimit);
  f.add("DownLimit", DownLimit);
  f.add("grab", grab);
  f.add("yy", yy);
  f.add("clicked", clicked);
}

// --------------------------------------------------------------- follower

void Follower::update(rt::World& w) {
  rt::TypeId source = w.screen() == screen::rm_QuranPicture ? type::List_slider2 : type::List_slider;
  bool follows =
      w.screen() == screen::rm_Quran || w.screen() == screen::rm_QuranAnachid || w.screen() == screen::rm_QuranPicture;
  if (!follows) return;
  if (rt::Instance* s = w.first(source)) {
    x = s->x;
    y = s->y;
  }
}

// ---------------------------------------------------------- drag scrolling

void ScrollButton::create(rt::World&) {
  x = kRestX;
  y = kRestY;
}

void ScrollButton::update(rt::World& w) {
  if (!w.exists(type::Texture_Sowar))
    drag_scroll(w);
  else
    quran::turn_pages(w, *this);
}

void ScrollButton::drag_scroll(rt::World& w) {
  const rt::Input& in = w.input();
  if (in.pressed && !pointer_shielded(w)) y = in.y;
  if (y == kRestY) return;
  if (!in.held) {
    x = kRestX;
    y = kRestY;
    return;
  }
  // The tracking point follows the finger and comes to rest on it once it
  // is within one step, so a finger that stops also stops the content.
  double gap = in.y - y;
  y = std::fabs(gap) <= kTrackStep ? in.y : y + std::copysign(kTrackStep, gap);

  DragRule rule = drag_rule(w.screen());
  auto* slider = w.first_as<ScrollSlider>(rule.slider);
  if (!slider || (rule.needs_closed_drawer && drawer_position(w) > kClosed)) return;
  // Content moves with the finger: a finger below the tracking point moves
  // the slider up. Each limit is tested before the step.
  if (in.y > y && slider->y >= slider->DownLimit) slider->y -= kScrollStep;
  if (in.y < y && slider->y <= slider->UpLimit) slider->y += kScrollStep;
}

void register_scrolling(core::TypeRegistry& r) {
  for (const Pair& p : kPairs) {
    r.add(p.bar, {core::TypeRegistry::maker<ScrollBar>(), p.strip, depth::bars});
    r.add(p.slider, {core::TypeRegistry::maker<ScrollSlider>(), "spr_page_slider", depth::sliders});
  }
  r.add(type::follower, {core::TypeRegistry::maker<Follower>()});
  r.add(type::scroll_button, {core::TypeRegistry::maker<ScrollButton>()});
}

}  // namespace navigation
