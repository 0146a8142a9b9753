// Plays an automation script as the app's input, frame by frame, with one
// meaning in a headless run and in a window: "tap X Y" is a press, one
// frame, a release and one frame; "frames N" lets N frames run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/script.hpp"
#include "platform/headless/headless_services.hpp"
#include "runtime/world.hpp"

namespace app {

class ScriptPlayer {
 public:
  // What the script reaches beyond the input: the advertising reports, the
  // sounds, and the snapshots (none in a window).
  struct Hooks {
    platform::RecordingAds& ads;
    std::function<void()> finish_sounds;
    std::function<void(std::optional<std::string> label)> dump;
  };

  ScriptPlayer(std::vector<Command> commands, Hooks hooks) : commands_(std::move(commands)), hooks_(std::move(hooks)) {}

  // Applies the commands due before the next frame. A tap-on that finds no
  // instance gives the error message, naming the script line.
  std::optional<std::string> before_frame(const rt::World& world);
  // What the next frame sees.
  const rt::Input& input() const { return input_; }
  void frame_done() { input_.frame_done(); }
  // The frames the current command still asks for will not run.
  void skip_frames() { wait_ = 0; }
  // Every command has been applied and no frame is owed to the last one.
  bool done() const { return next_ >= commands_.size() && wait_ == 0 && !release_due_; }

 private:
  std::vector<Command> commands_;
  Hooks hooks_;
  size_t next_ = 0;
  long wait_ = 0;             // frames to run before the next command
  bool release_due_ = false;  // the second half of a tap
  rt::Input input_;
};

}  // namespace app
