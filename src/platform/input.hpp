// The pointer (the mouse, or the first touch) and the keys, as one frame
// sees them. Every input source (the window, a script, a test) fills one
// of these; the frame loop hands it to the app.
#pragma once

namespace platform {

enum class Key { R, Escape, Enter };
inline constexpr Key kKeys[] = {Key::R, Key::Escape, Key::Enter};

struct Input {
  double x = 0, y = 0;
  bool held = false;                     // the primary button is down now
  bool pressed = false;                  // it went down this frame
  bool released = false;                 // it went up this frame
  bool keys[3] = {false, false, false};  // R, Escape, Enter pressed this frame

  bool key(Key k) const { return keys[static_cast<int>(k)]; }

  // Changes of input; each shows in the next frame.
  void press(double px, double py) {
    move_to(px, py);
    held = pressed = true;
  }
  void move_to(double px, double py) {
    x = px;
    y = py;
  }
  void release() {
    held = false;
    released = true;
  }
  void press_key(Key k) { keys[static_cast<int>(k)] = true; }
  // After a frame: the edges are spent; the position and the hold stay.
  void frame_done() {
    pressed = released = false;
    for (bool& k : keys) k = false;
  }
};

}  // namespace platform
