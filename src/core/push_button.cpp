/*
 * Runs the press latch that the button rows share and draws the result. Each update derives the
 * frame from the held and released input, then lets the row's current rule override it. Drawing
 * and reachable_at also consult the row's shown rule.
 */
#include "core/push_button.hpp"

#include "core/furniture.hpp"

namespace core {

// An unset leads_to equals no screen, so such a row is never current by this rule.
bool on_screen_it_leads_to(const rt::World& w, const PushButton& b) { return b.row().leads_to == w.screen(); }

void go_to_screen_it_leads_to(rt::World& w, PushButton& b) {
  rt::ScreenId target = *b.row().leads_to;
  if (w.screen() != target) w.go_to(target);
}

void PushButton::create(rt::World& w) {
  look_ = ThemedStrip::named(w, row_.look.light, row_.look.dark);
  label_ = ThemedStrip::named(w, row_.label_strips.light, row_.label_strips.dark);
  on_create(w);
}

bool PushButton::blocked(const rt::World& w) const { return row_.blocked_by && pointer_over(w, row_.blocked_by); }

namespace {

// The banner's band on the screen, below its top edge, lies outside every
// button, however far a button's hit box reaches down into it: a press
// there is the banner's.
bool in_banner_band(double y) { return y > kBannerBandTop && y <= rt::World::kHeight; }

}  // namespace

bool PushButton::reachable_at(const rt::World& w, double x, double y) const {
  if (row_.shown && !row_.shown(w)) return false;
  if (in_banner_band(y)) return false;
  return !(row_.blocked_by && point_over(w, row_.blocked_by, x, y));
}

bool PushButton::over_target(const rt::World& w) const {
  if (in_banner_band(w.input().y)) return false;
  return row_.target == HitTarget::any_of_type ? w.pointer_over_any(type) : w.pointer_over(*this);
}

void PushButton::handle_pointer(rt::World& w) {
  const rt::Input& in = w.input();
  if (!blocked(w)) {
    if (in.held) {
      if (oneclick == 0) {
        if (over_target(w)) {
          frame = 2;
        } else {
          frame = 0;
          // A hold that begins elsewhere also lands here, so dragging onto the button later cannot
          // press it.
          oneclick = 1;
        }
      } else {
        frame = 0;
      }
    } else if (in.released) {
      // Frame 2 records that the press was on the button, so it is tested before the reset below.
      if (over_target(w) && frame == 2 && row_.action) row_.action(w, *this);
      oneclick = 0;
      frame = 0;
    }
  }
  // A mark set during the hold replaces frame 2, so the release test fails and the action does not
  // run.
  if (row_.current && row_.current(w, *this)) frame = 3;
}

void PushButton::update(rt::World& w) {
  before_pointer(w);
  handle_pointer(w);
  after_pointer(w);
}

void PushButton::draw(rt::World& w) {
  if (row_.shown && !row_.shown(w)) return;
  w.canvas().sprite(look_.given() ? look_.in(w) : sprite, frame, x, y);
  if (label_.given()) w.canvas().sprite(label_.in(w), row_.label, x, y);
}

}  // namespace core
