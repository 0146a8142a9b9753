// When the app's frame function runs: at the page's animation frames while
// the screen changes, and from a timer while it rests. Each animation frame
// costs the browser a frame's work (its style, layout and compositing
// steps), even when nothing is drawn; so once the screen has rested for a
// moment, the animation frames are given up for a timer that runs the frame
// function every kRestTickMs, and with it the logic frames due by then, in
// order. Input, and any frame that draws, brings the animation frames back
// at once.
#pragma once

#include <functional>

namespace platform::web {

class FramePacer {
 public:
  // Animation frames in a row that draw nothing before the screen counts
  // as resting.
  static constexpr int kQuietFramesBeforeRest = 30;
  static constexpr double kRestTickMs = 100;

  struct Result {
    bool drew = false;
    bool ended = false;
  };
  // The frame function: runs what is due at `now_ms` (the page's clock).
  using Frame = std::function<Result(double now_ms)>;

  explicit FramePacer(Frame frame) : frame_(std::move(frame)) {}
  ~FramePacer();
  FramePacer(const FramePacer&) = delete;
  FramePacer& operator=(const FramePacer&) = delete;

  void start() { animate(); }
  // Input arrived: back to the animation frames if resting.
  void wake();

 private:
  static int on_animation_frame(double now_ms, void* pacer);
  static void on_tick(void* pacer);
  void animate();
  void rest();

  Frame frame_;
  int quiet_ = 0;
  bool animating_ = false;
  long timer_ = 0;  // the rest timer; 0 when none
  bool ended_ = false;
};

}  // namespace platform::web
