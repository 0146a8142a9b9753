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

// The folder of app.ini and the content packs when --data-dir is not given:
// the per-user data folder, else one under the temporary folder (said so).
// Throws std::runtime_error in a build without a window.
std::string default_settings_folder();

}  // namespace app
