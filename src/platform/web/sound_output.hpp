// The page's sound output: Web Audio, through the page (browser.js). A
// short sound is fetched and decoded once and played from memory; the long
// sounds' voice is a media element that streams its file. A voice counts
// as playing from the moment it is started, while its file is still on its
// way.
#pragma once

#include "platform/sound_mixer.hpp"

namespace platform::web {

class SoundOutput : public platform::SoundOutput {
 public:
  SoundOutput() = default;
  ~SoundOutput() override;
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  // Fetches and decodes a short sound after the first frame, so that its
  // first play starts at once.
  static void preload(const SoundFile& file);

  bool open() override { return true; }
  bool start(int voice, const SoundFile& file, bool stream) override;
  void stop(int voice) override;
  void pause(int voice) override;
  void resume(int voice) override;
  State state(int voice) const override;
  double position(int voice) const override;
  // Voices that have ended are let go, in the page too.
  void end_frame() override;

 private:
  // The page knows each play by a number of its own; 0: none.
  int plays_[SoundMixer::kVoices] = {};
  int last_play_ = 0;
};

}  // namespace platform::web
