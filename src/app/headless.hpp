// The headless run: the real app without a window, driven by a script and
// writing a JSON trace.
#pragma once

#include <string>

#include "app/loading.hpp"

namespace app {

struct HeadlessOptions : RunOptions {
  std::string trace = "-";
  long max_frames = 1000000;
};

// The exit status of a run that the frame bound cut short.
inline constexpr int kCutShortStatus = 4;

// Runs the script; returns the exit status (0, or 2 for a bad script or
// start-up file, 3 when a tap-on finds no instance, kCutShortStatus when
// --max-frames stopped frames the script asked for).
int run_headless(const HeadlessOptions& options);

}  // namespace app
