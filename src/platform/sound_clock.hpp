// Sounds on the frame clock: each voice plays for its file's length,
// counted in frames at the app's frame rate, and can be paused and
// resumed; a sound that cannot tell its length ends with the frame it was
// started in. A headless run plays every sound this way, and the mixer
// keeps on it the sounds it cannot play aloud (no file, no device).
#pragma once

#include <map>

#include "platform/sound_mixer.hpp"

namespace platform {

class ClockOutput : public SoundOutput {
 public:
  explicit ClockOutput(double fps) : fps_(fps) {}

  bool open() override { return true; }
  bool start(int voice, const SoundFile& file, bool stream) override;
  void stop(int voice) override { voices_.erase(voice); }
  void pause(int voice) override;
  void resume(int voice) override;
  State state(int voice) const override;
  double position(int voice) const override;
  // One frame has passed: the voices that play move on; finished ones end.
  void end_frame() override;

 private:
  struct Voice {
    long length = 0;  // in frames
    long frames_left = 0;
    bool paused = false;
  };
  double fps_;
  std::map<int, Voice> voices_;
};

}  // namespace platform
