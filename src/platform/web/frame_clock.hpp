// Which logic frames are due at an animation frame. The page's animation
// frames come at the display's refresh rate (60, 90, 120 Hz or a tab's
// slower pace); the logic runs at the app's frame rate, on a fixed schedule
// from the start (start + n periods), so its rate does not drift with the
// display: an animation frame runs none, one or several logic frames. A
// frame due within a quarter period of an animation frame runs at it, so a
// display at the app's own rate runs one logic frame each, despite jitter.
// After a long stall (a hidden tab) the schedule starts afresh instead of
// racing through the missed frames, as the window's does.
#pragma once

namespace platform::web {

class FrameClock {
 public:
  // Beyond this much lateness the missed frames are dropped.
  static constexpr double kMaxLagMs = 250;

  explicit FrameClock(double fps) : period_ms_(1000.0 / fps) {}

  // The logic frames due at an animation frame at `now_ms`.
  int due(double now_ms) {
    if (!started_ || now_ms - next_ms_ > kMaxLagMs) {
      started_ = true;
      next_ms_ = now_ms;
    }
    int frames = 0;
    while (next_ms_ - now_ms <= period_ms_ / 4) {
      next_ms_ += period_ms_;
      ++frames;
    }
    return frames;
  }


 private:
  double period_ms_;
  double next_ms_ = 0;
  bool started_ = false;
};

}  // namespace platform::web
