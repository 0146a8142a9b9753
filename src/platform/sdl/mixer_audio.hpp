// The app's sounds through SDL2_mixer. A short sound (the click) is decoded
// once and plays on a channel of its own (playing it again starts it
// over); when every channel is busy, a sound of lower priority gives way.
// A long sound (a recitation) is streamed from its file through the
// mixer's one music stream, so it costs a small buffer, not its decoded
// length; a second long sound takes the stream over. A sound whose file is
// missing, or every sound when there is no audio device, is kept silently
// on the frame clock, so the app's logic sees the same playing and paused
// states.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.hpp"
#include "platform/voice_choice.hpp"
#include "platform/services.hpp"
#include "platform/sound_clock.hpp"
#include "platform/sound_files.hpp"

namespace platform::sdl {

class MixerAudio : public Audio {
 public:
  static constexpr int kChannels = 16;
  static constexpr int kSampleRate = 44100;
  static constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz
  // Sounds longer than this are streamed rather than decoded whole.
  static constexpr double kStreamLongerThan = 2.0;  // seconds
  // Decoded sounds not playing are let go once they pass this size.
  static constexpr std::size_t kCacheBytes = 32u << 20;

  MixerAudio(const SoundFiles& files, double fps);
  // Opens the audio device, falling back to SDL's dummy driver; with no
  // device at all the app runs silent and says so once on standard error.
  // Done once, by the first sound played at the latest: the window opens
  // it after its first frame, so that the device costs the start nothing.
  void open();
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
  double elapsed(const std::string& sound) const override;
  double length(const std::string& sound) const override { return files_.seconds(sound).value_or(0); }
  void end_frame() override;

  // Every sound that is playing ends now; paused ones stay.
  void finish_playing();
  bool has_device() const { return open_; }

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
  struct Voice {
    std::string sound;
    double priority = 0;
    std::uint64_t started = 0;  // order of starting, for ties
    PlayTime time;
  };
  struct Stream {
    std::string sound;
    MusicPtr music;
    PlayTime time;
  };

  bool open_device();
  bool stream_live() const;  // the stream is playing or paused
  bool streams(const std::string& sound) const;
  bool play_stream(const std::string& sound);
  bool play_chunk(const std::string& sound, double priority);
  Mix_Chunk* chunk(const std::string& sound);
  int channel_of(const std::string& sound) const;  // -1 when not on one
  const PlayTime* time_of(const std::string& sound) const;
  void trim_cache();

  const SoundFiles& files_;
  bool tried_ = false, open_ = false;
  std::vector<Voice> voices_;  // per channel: what was last started there
  std::uint64_t starts_ = 0;
  std::map<std::string, ChunkPtr> chunks_;  // null: no file, or unreadable
  std::map<std::string, bool> unreadable_;  // streams that would not load, said once
  Stream stream_;
  // Sounds without a file, and all sounds without a device.
  SoundClock silent_;
};

}  // namespace platform::sdl
