// Without the SDL2 platform the app can only run headless.
#ifndef PRAYER_APP_WITH_SDL
#include <iostream>

#include "app/windowed.hpp"

namespace app {
int run_windowed(const WindowOptions&) {
  std::cerr << "prayer-app: this build has no window; use --headless\n";
  return 2;
}
}  // namespace app
#endif
