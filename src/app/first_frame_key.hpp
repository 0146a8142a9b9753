// What the window's first frame depends on, as one line: the key under
// which a start keeps its first frame for the next start to show at once
// (platform/sdl/kept_frame.hpp).
#pragma once

#include <string>

namespace app {

// The program, its data, the data folder and the settings the splash shows
// (the theme, and whether this is a later open with the short splash).
// Anything else that changes the first frame is caught when the frame the
// app draws is compared with the kept one.
std::string first_frame_key(const std::string& data_dir);

}  // namespace app
