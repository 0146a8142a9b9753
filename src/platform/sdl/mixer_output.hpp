// The window's sound output: SDL2_mixer. A short sound is decoded once and
// kept (up to a budget) and plays on a mixer channel of the voice's number;
// the long sounds' voice is the mixer's one music stream, read from its
// file as it plays.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "platform/sdl/sdl_handles.hpp"
#include "platform/sound_mixer.hpp"

namespace platform::sdl {

class MixerOutput : public SoundOutput {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz
  // Decoded sounds not playing are let go once they pass this size.
  static constexpr std::size_t kCacheBytes = 32u << 20;

  MixerOutput() = default;
  ~MixerOutput() override;
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  // Opens the audio device, falling back to SDL's dummy driver; with no
  // device at all it says so once on standard error.
  bool open() override;
  bool start(int voice, const SoundFile& file, bool stream) override;
  void stop(int voice) override;
  void pause(int voice) override;
  void resume(int voice) override;
  State state(int voice) const override;
  double position(int voice) const override;
  void end_frame() override;

 private:
  // The play time of a voice, kept on SDL's clock without the time spent
  // paused.
  struct PlayTime {
    std::uint64_t started_ms = 0, paused_at_ms = 0, paused_ms = 0;
    bool paused = false;  // kept here: Mix_Paused misses a pause made in SDL's first millisecond
    void pause();
    void resume();
    double seconds() const;
  };

  bool is_stream(int voice) const { return voice == SoundMixer::kStreamVoice; }
  bool live(int voice) const;  // playing or paused
  Mix_Chunk* chunk(const std::string& file);
  void trim_cache();

  bool open_ = false;
  PlayTime times_[SoundMixer::kVoices];
  std::string chunk_files_[SoundMixer::kShortVoices];  // what each channel plays
  std::map<std::string, ChunkPtr> chunks_;            // by file; null: unreadable, said once
  std::set<std::string> unreadable_streams_;          // said once
  MusicPtr music_;
};

}  // namespace platform::sdl
