// The app in a window, on the SDL2 platform.
#pragma once

#include <optional>
#include <string>

#include "app/loading.hpp"

namespace app {

struct WindowOptions : RunOptions {
  bool fullscreen = false;
  std::optional<std::string> screenshot;  // save the window as PNG after --frames
  std::optional<long> frames;
};

int run_windowed(const WindowOptions& options);

}  // namespace app
