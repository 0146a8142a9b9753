// The headless run: the real app without a window, driven by a script and
// writing a JSON trace.
#pragma once

#include <optional>
#include <string>

namespace app {

struct HeadlessOptions {
  std::string script;  // a path, or "-" for standard input
  std::string trace = "-";
  std::optional<std::string> data_dir;
  std::optional<double> fps;
  std::optional<std::string> config;
  long max_frames = 1000000;
};

// Runs the script; returns the exit status (0, or 2 for a bad script or
// start-up file, 3 when a tap-on finds no instance).
int run_headless(const HeadlessOptions& options);

}  // namespace app
