// The rows of the settings screen and the buttons of the theme dialog are
// not push buttons (core/push_button.hpp): each acts on any release of the
// primary button over it, wherever the press began (its `released`
// handler), and shows its pressed frame while the button is held over it.
#pragma once

#include "runtime/world.hpp"

namespace settings {

// Displayed frames of the button strips.
inline constexpr int kIdleFrame = 0, kPressedFrame = 2;

// The pressed frame while the primary button is held over it, else idle.
inline int held_over_frame(const rt::World& w, const rt::Instance& inst) {
  return w.input().held && w.pointer_over(inst) ? kPressedFrame : kIdleFrame;
}

}  // namespace settings
