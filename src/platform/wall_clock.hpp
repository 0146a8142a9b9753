// The wall clock the app reads the date and time from: the machine's, or
// one set to a fixed moment that runs on with the frames (a headless run,
// whose trace must not hang on the day it runs, and a script's `clock`
// command).
#pragma once

#include <optional>

namespace platform {

class WallClock {
 public:
  // Where a headless run's clock stands until a script sets it.
  static constexpr double kHeadlessStart = 946684800;  // 2000-01-01 0h UTC

  // The machine's clock, or `start` (seconds since 1970 UTC) running with
  // frames of 1/fps seconds.
  explicit WallClock(double fps, std::optional<double> start = std::nullopt);

  // Seconds since 1970-01-01 0h UTC.
  double now() const;
  // From now on the clock stands at `utc` and runs with the frames.
  void set(double utc) { set_ = utc; }
  // A frame has run.
  void end_frame() {
    if (set_) *set_ += period_;
  }

 private:
  double period_;
  std::optional<double> set_;
};

}  // namespace platform
