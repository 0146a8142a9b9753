// The app's sounds through SDL2_mixer. Each sound plays on its own channel
// (playing it again starts it over); when every channel is busy, a sound of
// lower priority gives way. A sound whose file is missing, or every sound
// when there is no audio device, is kept silently on a frame clock for its
// length, so the app's logic sees the same playing and paused states.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/voice_choice.hpp"
#include "platform/services.hpp"
#include "platform/sound_clock.hpp"
#include "platform/sound_files.hpp"

namespace platform::sdl {

class MixerAudio : public Audio {
 public:
  static constexpr int kChannels = 16;
  static constexpr int kSampleRate = 44100;
  static constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz
  // Decoded sounds not playing are let go once they pass this size.
  static constexpr std::size_t kCacheBytes = 32u << 20;

  // Opens the audio device, falling back to SDL's dummy driver; with no
  // device at all the app runs silent and says so once on standard error.
  MixerAudio(const SoundFiles& files, double fps);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void play(const std::string& sound, double priority) override;
  void stop(const std::string& sound) override;
  void stop_all() override;
  void pause(const std::string& sound) override;
  void resume(const std::string& sound) override;
  bool is_playing(const std::string& sound) const override;
  bool is_paused(const std::string& sound) const override;
  void end_frame() override;

  // Every sound that is playing ends now; paused ones stay.
  void finish_playing();
  bool has_device() const { return open_; }

 private:
  struct Voice {
    std::string sound;
    double priority = 0;
    std::uint64_t started = 0;
    // Kept here: Mix_Paused misses a pause made in SDL's first millisecond.
    bool paused = false;
  };
  bool open_device();
  Mix_Chunk* chunk(const std::string& sound);
  int channel_of(const std::string& sound) const;  // -1 when not on one
  void trim_cache();

  const SoundFiles& files_;
  bool open_ = false;
  std::vector<Voice> voices_;  // per channel: what was last started there
  std::uint64_t starts_ = 0;
  std::map<std::string, ChunkPtr> chunks_;  // null: no file, or unreadable
  // Sounds without a file, and all sounds without a device.
  SoundClock silent_;
};

}  // namespace platform::sdl
