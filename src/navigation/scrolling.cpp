#include "navigation/scrolling.hpp"

#include <algorithm>
#include <cmath>

#include "core/hooks.hpp"
#include "core/screens.hpp"
#include "core/theme.hpp"
#include "navigation/drawer.hpp"
#include "navigation/knob.hpp"
#include "navigation/types.hpp"

namespace navigation {
namespace {

namespace depth {
constexpr int bars = 150, sliders = 149;
}

// In the order of core::Slider: the page's, the list's, the second list's.
constexpr ScrollPair kPairs[] = {
    {.bar = type::page_bar,
     .slider = type::page_slider,
     .bar_strip = "spr_page_Bar",
     .bar_frame = {0, 1},
     .slider_frame = {0, 1}},
    {.bar = type::List_bar,
     .slider = type::List_slider,
     .bar_strip = "spr_page_Bar",
     .bar_frame = {0, 1},  // the light track was the one bright line on the dark lists
     .slider_frame = {1, 1},
     .press_needs_closed_drawer = true},
    {.bar = type::List_bar2,
     .slider = type::List_slider2,
     .bar_strip = "spr_page_Bar2",
     .bar_frame = {1, 0},
     .slider_frame = {1, 1}},
};

rt::TypeId slider_type(core::Slider s) { return kPairs[static_cast<int>(s)].slider; }

double y_of_first(const rt::World& w, rt::TypeId t) {
  rt::Instance* i = w.first(t);
  return i ? i->y : 0;
}

// A press over the player, a list cover or the backdrop starts no drag.
bool pointer_shielded(const rt::World& w) { return core::pointer_over(w, core::kPlayer | core::kListCover | core::kBackdrop); }

}  // namespace

double page_scroll(const rt::World& w) { return y_of_first(w, type::page_slider); }

double follower_y(const rt::World& w) { return y_of_first(w, type::follower); }

// ------------------------------------------------------------------- bars

void ScrollBar::create(rt::World& w) {
  // A strip 400 high at y 300 gives half 200, so UpLimit is 490 and DownLimit 110.
  double half = w.canvas().strip_height(sprite) / 2.0;
  UpLimit = y + half - 10;
  DownLimit = y - half + 10;
  slider = w.create_as<ScrollSlider>(pair_.slider, x, y);
  slider->UpLimit = UpLimit;
  slider->DownLimit = DownLimit;
  slider->clicked = 0;
  slider->y = DownLimit;
}

void ScrollBar::pressed(rt::World& w) {
  double py = w.input().y;
  if (!slider || !(py > DownLimit && py < UpLimit)) return;
  if (pair_.press_needs_closed_drawer && drawer_position(w) != kClosed) return;
  slider->y = py;
  slider->clicked = 1;
}

void ScrollBar::draw(rt::World& w) { w.canvas().sprite(sprite, pair_.bar_frame[core::theme_frame(w)], x, y); }

void ScrollBar::fields(rt::FieldList& f) const {
  f.add("UpLimit", UpLimit);
  f.add("DownLimit", DownLimit);
}

// ---------------------------------------------------------------- sliders

void ScrollSlider::held(rt::World& w) {
  grab = 1;
  // Grabbed at 195 with y at 200, yy is 5, so the knob keeps its place instead of jumping to the
  // pointer.
  yy = y - w.input().y;
}

void ScrollSlider::update(rt::World& w) {
  follow_drag(w.input().held, w.input().y, yy, DownLimit, UpLimit, grab, clicked, y);
}

void ScrollSlider::draw(rt::World& w) { w.canvas().sprite(sprite, pair_.slider_frame[core::theme_frame(w)], x, y); }

void ScrollSlider::fields(rt::FieldList& f) const {
  f.add("UpLimit", UpLimit);
  f.add("DownLimit", DownLimit);
  f.add("grab", grab);
  f.add("yy", yy);
  f.add("clicked", clicked);
}

// --------------------------------------------------------------- follower

void Follower::update(rt::World& w) {
  auto source = core::screen_row(w).follower_source;
  if (!source) return;  // it stays where it is
  if (rt::Instance* s = w.first(slider_type(*source))) {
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
  core::PressGesture press{x, once};
  auto turn_pages = core::screen_row(w).hooks.viewer_gesture;
  if (turn_pages && turn_pages(w, press)) {
    x = press.x;
    once = press.once;
  } else {
    drag_scroll(w);
  }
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

  const core::DragScrolling& rule = core::screen_row(w).drag;
  auto* slider = w.first_as<ScrollSlider>(slider_type(rule.slider));
  if (!slider || (rule.needs_closed_drawer && drawer_position(w) > kClosed)) return;
  // Content moves with the finger: a finger below the tracking point moves
  // the slider up. Each limit is tested before the step.
  if (in.y > y && slider->y >= slider->DownLimit) slider->y -= kScrollStep;
  if (in.y < y && slider->y <= slider->UpLimit) slider->y += kScrollStep;
}

void register_scrolling(core::TypeRegistry& r) {
  using R = core::TypeRegistry;
  // Bars and sliders keep their pair by reference, so it has to outlive them.
  for (const ScrollPair& p : kPairs) {
    r.add(p.bar, {.make = R::maker<ScrollBar>(p), .sprite = p.bar_strip, .depth = depth::bars});
    r.add(p.slider, {.make = R::maker<ScrollSlider>(p), .sprite = "spr_page_slider", .depth = depth::sliders});
  }
  r.add(type::follower, {.make = R::maker<Follower>()});
  r.add(type::scroll_button, {.make = R::maker<ScrollButton>()});
}

}  // namespace navigation
