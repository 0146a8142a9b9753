/*
 * Runs the frame function from one of two browser drivers, a loop of animation frames or a
 * one-shot timer, and picks the next driver from what each run reports. Once a frame reports that
 * it ended, neither is asked for again.
 */
#include "platform/web/frame_pacer.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

namespace platform::web {

FramePacer::~FramePacer() {
  if (timer_) emscripten_clear_timeout(timer_);
}

void FramePacer::animate() {
  // Input or a drawn frame restarts the quiet count, even when the loop is already running.
  quiet_ = 0;
  if (animating_ || ended_) return;
  animating_ = true;
  emscripten_request_animation_frame_loop(on_animation_frame, this);
}

void FramePacer::rest() { timer_ = emscripten_set_timeout(on_tick, kRestTickMs, this); }

void FramePacer::wake() {
  if (!timer_) return;
  emscripten_clear_timeout(timer_);
  timer_ = 0;
  animate();
}

// Returning false ends the animation-frame loop.
int FramePacer::on_animation_frame(double now_ms, void* pacer) {
  auto& self = *static_cast<FramePacer*>(pacer);
  Result r = self.frame_(now_ms);
  self.ended_ = r.ended;
  self.quiet_ = r.drew ? 0 : self.quiet_ + 1;
  if (r.ended || self.quiet_ >= kQuietFramesBeforeRest) {
    self.animating_ = false;
    if (!r.ended) self.rest();
    return false;
  }
  return true;
}

void FramePacer::on_tick(void* pacer) {
  auto& self = *static_cast<FramePacer*>(pacer);
  // The timeout has fired, so its id is dropped before the frame runs; a wake() from inside the
  // frame then finds no timer to clear.
  self.timer_ = 0;
  Result r = self.frame_(emscripten_get_now());
  self.ended_ = r.ended;
  if (r.ended) return;
  if (r.drew)
    self.animate();
  else
    self.rest();
}

}  // namespace platform::web
