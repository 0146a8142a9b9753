// The app's one pointer, made from the mouse and the touch screen, in the
// window and on the page alike: the mouse's left button, or the first
// finger down while no other source holds the pointer; later fingers are
// ignored until the holder lets go. Events between two frames gather into
// the next frame's input. A press and a release in the same gap (a quick
// click, a touchpad's tap) are spread over two frames: the next frame sees
// the press and the button held, the one after it the release, so that a
// button reached by a quick click acts as if held for a frame.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/input.hpp"
#include "platform/screen.hpp"

namespace platform {

class PointerInput {
 public:
  // Sources of the pointer: the mouse, or a finger by its id.
  static constexpr std::int64_t kMouse = std::numeric_limits<std::int64_t>::min();

  void down(std::int64_t source, double x, double y) {
    // A press outside the screen (on the bars around a letterboxed screen)
    // is not the app's.
    if (holder_ || !(x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight)) return;
    holder_ = source;
    in_.press(x, y);
  }
  void move(std::int64_t source, double x, double y) {
    // The bare mouse moves the pointer too, so hovering works as it does
    // on a desktop; a finger that is not the holder is ignored.
    if (holder_ ? *holder_ == source : source == kMouse) in_.move_to(x, y);
  }
  void up(std::int64_t source, double x, double y) {
    if (holder_ != source || release_after_frame_) return;
    if (in_.pressed) {
      release_after_frame_ = {x, y};
      return;
    }
    in_.move_to(x, y);
    release();
  }
  // The window or page lost focus: a held pointer lets go, so no release
  // is lost. (A cancelled press is no click: it is not spread over frames.)
  void cancel() {
    if (holder_) release();
  }
  // A touch that ended without a position (cancelled) lets go if it held.
  void cancel(std::int64_t source) {
    if (holder_ == source) release();
  }
  void key(Key k) { in_.press_key(k); }

  // What the next frame sees.
  const Input& input() const { return in_; }
  // The frame has run: the edges are spent, the position and hold stay; a
  // quick click's release comes now, for the next frame.
  void frame_done() {
    in_.frame_done();
    if (auto at = release_after_frame_) {
      in_.move_to(at->x, at->y);
      release();
    }
  }

 private:
  struct Point {
    double x, y;
  };

  void release() {
    holder_.reset();
    release_after_frame_.reset();
    in_.release();
  }

  Input in_;
  std::optional<std::int64_t> holder_;
  std::optional<Point> release_after_frame_;  // a quick click's release, held back a frame
};

}  // namespace platform
