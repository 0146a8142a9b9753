// The app's one pointer on a page, made from the mouse and the touch
// screen: the mouse's left button, or the first finger down while nothing
// else holds the pointer; later fingers are ignored until the holder lets
// go. Events between two logic frames gather into the next frame's input;
// a press and a release in the same gap show as both edges with the button
// up. (The same rules as the window's pointer.)
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/input.hpp"

namespace platform::web {

class Pointer {
 public:
  // Sources of the pointer: the mouse, or a finger by its identifier.
  static constexpr std::int64_t kMouse = std::numeric_limits<std::int64_t>::min();

  void down(std::int64_t source, double x, double y) {
    if (holder_) return;
    holder_ = source;
    in_.press(x, y);
  }
  void move(std::int64_t source, double x, double y) {
    // The bare mouse moves the pointer too; a finger that is not the holder
    // is ignored.
    if (holder_ ? *holder_ == source : source == kMouse) in_.move_to(x, y);
  }
  void up(std::int64_t source, double x, double y) {
    if (holder_ != source) return;
    in_.move_to(x, y);
    release();
  }
  // The page lost focus or the touch was taken away: a held pointer lets go.
  void cancel() {
    if (holder_) release();
  }
  // A touch that ended without a position (cancelled) lets go if it held.
  void cancel(std::int64_t source) {
    if (holder_ == source) release();
  }
  void key(Key k) { in_.press_key(k); }

  const Input& input() const { return in_; }
  // A logic frame has run: the edges are spent, the position and hold stay.
  void frame_done() { in_.frame_done(); }

 private:
  void release() {
    holder_.reset();
    in_.release();
  }

  Input in_;
  std::optional<std::int64_t> holder_;
};

}  // namespace platform::web
