// Plays an automation script (the headless script language) as the input
// of a windowed run, frame by frame, with the same meaning as in a
// headless run: "tap X Y" is a press, one frame, a release and one frame.
// Snapshots ("dump") have no meaning in a window and are skipped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/script.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/sdl/mixer_audio.hpp"
#include "runtime/world.hpp"

namespace platform::sdl {

class ScriptPlayer {
 public:
  ScriptPlayer(std::vector<app::Command> commands, RecordingAds& ads, MixerAudio& audio)
      : commands_(std::move(commands)), ads_(ads), audio_(audio) {}

  // Applies the commands due before the next frame. A tap-on that finds no
  // instance gives the error message, naming the script line.
  std::optional<std::string> before_frame(const rt::World& world);
  // What the next frame sees.
  const rt::Input& input() const { return input_; }
  void frame_done();
  bool done() const { return next_ >= commands_.size() && wait_ == 0 && !release_due_; }

 private:
  void press(double x, double y);
  void release();

  std::vector<app::Command> commands_;
  RecordingAds& ads_;
  MixerAudio& audio_;
  size_t next_ = 0;
  long wait_ = 0;             // frames to run before the next command
  bool release_due_ = false;  // the second half of a tap
  rt::Input input_;
};

}  // namespace platform::sdl
