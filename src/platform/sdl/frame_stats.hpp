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
  // A frame of the app ran on `screen`; the count does not hang on how
  // many of them one look at the clock found due.
  void frame_run(const std::string& screen);
  // One turn of the window's loop (its due frames, drawing, presenting)
  // took `work`, begun on `screen`.
  void work(const std::string& screen, Clock::duration work);
  void print() const;

 private:
  struct PerScreen {
    long frames = 0;
    double total_ms = 0, max_ms = 0;  // over the loop's turns
    void add(double ms);
  };
  bool on_ = false;
  long long first_present_unix_ns_ = 0;
  std::map<std::string, PerScreen> screens_;
  PerScreen after_first_;
  bool first_seen_ = false, first_run_ = false;
};

}  // namespace platform::sdl
