// Sounds on the frame clock: each sound plays for its length, counted in
// frames at the app's frame rate, and can be paused and resumed. The
// headless platform plays every sound this way; the windowed platform
// keeps on it the sounds it cannot play aloud (no file, no device), so the
// app sees the same playing and paused states either way.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/sound_files.hpp"

namespace platform {

class SoundClock {
 public:
  struct Voice {
    std::string name;
    double priority = 0;
    long length = 0;  // in frames
    long frames_left = 0;
    bool paused = false;
  };

  SoundClock(const SoundFiles& files, double fps) : files_(files), fps_(fps) {}

  // Starts the sound from its beginning; playing it again starts it over.
  void play(const std::string& sound, double priority);
  void stop(const std::string& sound);
  void stop_all() { voices_.clear(); }
  void pause(const std::string& sound);
  void resume(const std::string& sound);
  bool is_playing(const std::string& sound) const;  // and not paused
  bool is_paused(const std::string& sound) const;
  // Seconds into the sound while it plays or is paused; 0 otherwise.
  double elapsed(const std::string& sound) const;
  // One frame has passed: the voices that play move on; finished ones end.
  void tick();
  // Every sound that is playing ends now; paused ones stay.
  void finish_playing();

  // The sounds that are playing or paused, in the order they were started.
  const std::vector<Voice>& voices() const { return voices_; }

 private:
  const Voice* find(const std::string& name) const;
  Voice* find(const std::string& name) { return const_cast<Voice*>(std::as_const(*this).find(name)); }
  long length_frames(const std::string& sound);

  const SoundFiles& files_;
  double fps_;
  std::vector<Voice> voices_;
  std::map<std::string, long> length_frames_;  // cache of sound lengths
};

}  // namespace platform
