// When each frame is due. Frames are due at fixed times from the start
// (start + n periods), so a late wake-up never pushes the later frames
// back and the rate does not drift. After a long stall (a debugger, a
// suspended laptop) the schedule starts afresh instead of racing through
// the missed frames: all motion in the app counts frames, so catching up
// would play it fast-forward.
#pragma once

#include <chrono>

namespace platform::sdl {

class FrameSchedule {
 public:
  using Clock = std::chrono::steady_clock;
  // Beyond this much lateness the missed frames are dropped.
  static constexpr std::chrono::milliseconds kMaxLag{250};

  FrameSchedule(double fps, Clock::time_point start)
      : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))),
        next_(start) {}

  Clock::duration period() const { return period_; }
  // When the coming frame is due.
  Clock::time_point due() const { return next_; }

  // A frame has run; `now` is when it finished. Returns when the next one
  // is due.
  Clock::time_point frame_done(Clock::time_point now) {
    next_ += period_;
    if (now - next_ > kMaxLag) next_ = now;
    return next_;
  }

 private:
  Clock::duration period_;
  Clock::time_point next_;
};

}  // namespace platform::sdl
