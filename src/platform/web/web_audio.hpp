// The app's sounds through the page's Web Audio. A short sound (the click)
// is fetched and decoded once and plays on one of a few channels (playing
// it again starts it over); when every channel is busy, a sound of lower
// priority gives way. A long sound (a recitation) is streamed from its file
// through a media element, so it costs a small buffer, not its decoded
// length; a second long sound takes the stream over. A sound counts as
// playing from the moment it is started, while its file is still on its
// way. A sound the site has no file for is kept silently on the frame
// clock, so the app's logic sees the same playing and paused states.
// (The same rules as the window's mixer.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services.hpp"
#include "platform/sound_clock.hpp"
#include "platform/sound_files.hpp"
#include "platform/web/sound_list.hpp"

namespace platform::web {

class WebAudio : public Audio {
 public:
  static constexpr int kChannels = 16;
  // Sounds longer than this are streamed rather than decoded whole.
  static constexpr double kStreamLongerThan = 2.0;  // seconds

  WebAudio(const SoundList& sounds, double fps);
  ~WebAudio() override;
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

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

 private:
  // A sound given to the page, by the number the page knows it by.
  struct Voice {
    std::string sound;
    double priority = 0;
    std::uint64_t started = 0;  // order of starting, for ties
    int id = 0;                 // 0: none
  };

  static int state_of(const Voice& v);
  static bool busy(const Voice& v) { return state_of(v) != 0; }
  const Voice* voice_of(const std::string& sound) const;  // busy with the sound
  void start(Voice& v, const std::string& sound, double priority, const SoundList::Entry& file, bool stream);
  static void end(Voice& v);
  void play_chunk(const std::string& sound, double priority, const SoundList::Entry& file);

  const SoundList& sounds_;
  std::vector<Voice> channels_;
  Voice stream_;
  int last_id_ = 0;
  std::uint64_t starts_ = 0;
  // Sounds without a file.
  SoundFiles no_files_;
  SoundClock silent_;
};

}  // namespace platform::web
