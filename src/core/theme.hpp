// The current theme, which every themed element reads when it draws.
#pragma once

#include "runtime/world.hpp"

namespace core {

// The screen controller's theme (the first controller's), or the app-wide
// Theme on the start screen, which has no controller. 0 light, 1 dark.
double current_theme(const rt::World& w);
inline bool dark(const rt::World& w) { return current_theme(w) > 0.5; }

// The strip for the theme: the light one under 0, the dark one under 1.
inline platform::StripId themed(const rt::World& w, const char* light, const char* dark_strip) {
  return w.strip(dark(w) ? dark_strip : light);
}
// Frame 0 under the light theme, frame 1 under the dark one.
inline int theme_frame(const rt::World& w) { return dark(w) ? 1 : 0; }

}  // namespace core
