// The app's sounds, with one policy on every platform. A short sound (the
// click) plays on one of a few voices (playing it again starts it over);
// when every voice is busy, a sound of lower priority gives way, and a
// sound of higher priority than every busy one keeps its voice. A long
// sound (a recitation) is streamed from its file on a voice of its own, so
// it costs a small buffer, not its decoded length; a second long sound
// takes that voice over. A sound that has no file or cannot be played, and
// every sound when there is no sound device, is kept silently on the frame
// clock, so the app's logic sees the same playing and paused states.
//
// What plays the voices is the platform's SoundOutput: SDL2_mixer in the
// window, Web Audio in the page, the frame clock in a headless run.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.hpp"

namespace platform {

// Where a platform finds a sound's file, and how long it lasts.
struct SoundFile {
  std::string location;  // a path, or an address on the site
  double seconds = 0;    // 0 when the file cannot tell
};

class SoundSource {
 public:
  virtual ~SoundSource() = default;
  // The sound's file; nothing when there is none (said once on standard
  // error).
  virtual std::optional<SoundFile> find(const std::string& sound) const = 0;
};

// A platform's sound output: voices by number, each playing one file once
// from its start.
class SoundOutput {
 public:
  enum class State { ended, playing, paused };
  virtual ~SoundOutput() = default;
  // Opens the sound device, once, before the first start; false when there
  // is none (every sound is then kept on the frame clock).
  virtual bool open() = 0;
  // Starts the file on the voice, in place of what it played; `stream`
  // for a long sound. False when the file cannot be played.
  virtual bool start(int voice, const SoundFile& file, bool stream) = 0;
  virtual void stop(int voice) = 0;
  virtual void pause(int voice) = 0;
  virtual void resume(int voice) = 0;
  virtual State state(int voice) const = 0;
  // Seconds played (without the time spent paused).
  virtual double position(int voice) const = 0;
  // The end of a frame: a frame's time has passed on the frame clock; what
  // has ended may be let go.
  virtual void end_frame() {}
};

class SoundMixer : public Audio {
 public:
  static constexpr int kShortVoices = 16;
  static constexpr int kStreamVoice = kShortVoices;  // the one voice of long sounds
  static constexpr int kVoices = kShortVoices + 1;
  // Sounds longer than this are streamed rather than decoded whole.
  static constexpr double kStreamLongerThan = 2.0;  // seconds

  // `output` may be null: every sound then plays on the frame clock.
  SoundMixer(const SoundSource& source, SoundOutput* output, double fps);

  // Opens the output's device, once; the first sound does it at the latest.
  void open();
  bool has_device() const { return open_; }

  void play(const std::string& sound, double priority) override;
  void stop(const std::string& sound) override;
  void stop_all() override;
  void pause(const std::string& sound) override;
  void resume(const std::string& sound) override;
  bool is_playing(const std::string& sound) const override;
  bool is_paused(const std::string& sound) const override;
  double elapsed(const std::string& sound) const override;
  double length(const std::string& sound) const override;
  void end_frame() override;

  // Every sound that is playing ends now; paused ones stay.
  void finish_playing();

  struct VoiceState {
    std::string name;
    bool paused = false;
    double priority = 0;
    double elapsed = 0;  // seconds
  };
  // The sounds that are playing or paused, in the order they were started.
  std::vector<VoiceState> voices() const;

 private:
  struct Voice {
    std::string sound;
    double priority = 0;
    std::uint64_t started = 0;  // order of starting
    bool silent = false;        // on the frame clock, not the output
    int number = 0;             // the output's voice, or the clock's
  };

  SoundOutput& where(const Voice& v) const { return v.silent ? *silent_ : *output_; }
  SoundOutput::State state_of(const Voice& v) const { return where(v).state(v.number); }
  const Voice* find(const std::string& sound) const;
  Voice* find(const std::string& sound);
  // The short voice for a new sound of this priority, or -1 when none
  // gives way.
  int short_voice_for(double priority) const;
  void end(Voice& v);
  // Forgets the voices that have ended.
  void drop_ended();

  const SoundSource& source_;
  SoundOutput* output_;
  bool tried_ = false, open_ = false;
  std::vector<Voice> voices_;  // in the order they were started
  std::uint64_t starts_ = 0;
  std::unique_ptr<SoundOutput> silent_;  // the frame clock
};

}  // namespace platform
