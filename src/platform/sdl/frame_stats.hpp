// Measurements of a windowed run, printed on standard error at its end
// when $PRAYER_APP_FRAME_STATS is set: when the first frame was presented,
// the peak resident memory, and per screen the work time of its frames
// (updating, drawing and presenting; the wait between frames left out),
// and the same over every frame after the first (which loads the app's
// first pictures and is measured as start-up instead).
#pragma once

#include <chrono>
#include <map>
#include <string>

namespace platform::sdl {

class FrameStats {
 public:
  using Clock = std::chrono::steady_clock;

  FrameStats();
  bool on() const { return on_; }
  // A frame was presented.
  void frame_presented();
  void frame(const std::string& screen, Clock::duration work);
  void print() const;

 private:
  struct PerScreen {
    long frames = 0;
    double total_ms = 0, max_ms = 0;
    void add(double ms);
  };
  bool on_ = false;
  long long first_present_unix_ns_ = 0;
  std::map<std::string, PerScreen> screens_;
  PerScreen after_first_;
  bool first_seen_ = false;
};

}  // namespace platform::sdl
