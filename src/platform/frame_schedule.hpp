// When the app's frames are due, in the window and the page alike. Frames
// are due at fixed times from the first (start + n periods), so a late
// wake-up never pushes the later frames back and the rate does not drift
// with the display: a look at the clock finds none, one or several frames
// due. A frame due within a quarter period counts as due, so a display at
// the app's own rate runs one frame at each of its refreshes despite
// jitter. After a long stall (a debugger, a suspended laptop, a hidden
// tab) the schedule starts afresh instead of racing through the missed
// frames: all motion in the app counts frames, so catching up would play
// it fast-forward.
#pragma once

namespace platform {

class FrameSchedule {
 public:
  // Beyond this much lateness the missed frames are dropped.
  static constexpr double kMaxLagMs = 250;

  explicit FrameSchedule(double fps) : period_ms_(1000.0 / fps) {}

  double period_ms() const { return period_ms_; }
  // The frames due at `now_ms` (on any steady clock in milliseconds); they
  // count as run from then on.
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
  // When the next frame is due (after a first look).
  double next_ms() const { return next_ms_; }

 private:
  double period_ms_;
  double next_ms_ = 0;
  bool started_ = false;
};

}  // namespace platform
