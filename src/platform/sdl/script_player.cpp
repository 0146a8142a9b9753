/*
 * Plays a script of input commands, turning them into the input state of each frame.
 * before_frame() runs commands until one has to wait or none is left, and returns text only for an
 * error; frame_done() must follow the frame, to clear the press, release and key marks that last
 * one frame.
 */
#include "platform/sdl/script_player.hpp"

namespace platform::sdl {

void ScriptPlayer::press(double x, double y) {
  input_.x = x;
  input_.y = y;
  input_.held = input_.pressed = true;
}

void ScriptPlayer::release() {
  input_.held = false;
  input_.released = true;
}

void ScriptPlayer::frame_done() {
  input_.pressed = input_.released = false;
  for (bool& k : input_.keys) k = false;
}

std::optional<std::string> ScriptPlayer::before_frame(const rt::World& world) {
  for (;;) {
    if (wait_ > 0) {
      --wait_;
      return std::nullopt;
    }
    // The second half of a tap. The press is seen by one frame and the release by the next, and
    // the wait keeps later commands out of that frame.
    if (release_due_) {
      release_due_ = false;
      release();
      wait_ = 1;
      continue;
    }
    if (next_ >= commands_.size()) return std::nullopt;
    const app::Command& c = commands_[next_++];
    switch (c.kind) {
      case app::Command::frames:
        wait_ = c.count;
        break;
      case app::Command::down:
        press(c.x, c.y);
        break;
      case app::Command::move:
        input_.x = c.x;
        input_.y = c.y;
        break;
      case app::Command::up:
        release();
        break;
      case app::Command::tap:
        press(c.x, c.y);
        wait_ = 1;
        release_due_ = true;
        break;
      case app::Command::tap_on: {
        // The count starts at 1, so 2 means the second object of the type; having too few, or no
        // hit box, ends in the error below.
        auto all = world.all(c.type);
        auto box = all.size() >= size_t(c.count) ? world.hit_box(*all[size_t(c.count - 1)]) : std::nullopt;
        if (!box)
          return "script line " + std::to_string(c.line) + ": no active " + c.type_name +
                 (c.count > 1 ? " number " + std::to_string(c.count) : std::string()) + " to tap";
        press((box->x1 + box->x2) / 2, (box->y1 + box->y2) / 2);
        wait_ = 1;
        release_due_ = true;
        break;
      }
      case app::Command::key:
        input_.keys[static_cast<int>(c.key_name)] = true;
        break;
      case app::Command::ad_report:
        ads_.queue_report(c.report);
        break;
      case app::Command::finish_sounds:
        audio_.finish_playing();
        break;
      case app::Command::dump:
        break;
    }
  }
}

}  // namespace platform::sdl
