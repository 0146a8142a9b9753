// The app in a window, on the SDL2 platform.
#pragma once

#include <optional>
#include <string>

namespace app {

struct WindowOptions {
  bool fullscreen = false;
  std::optional<std::string> data_dir;
  std::optional<double> fps;
  std::optional<std::string> config;
  std::optional<std::string> script;      // input for a screenshot run
  std::optional<std::string> screenshot;  // save the window as PNG after --frames
  std::optional<long> frames;
};

int run_windowed(const WindowOptions& options);

}  // namespace app
