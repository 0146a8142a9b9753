/*
 * Keeps a list of started sounds and counts each one's remaining frames down; the playing, paused
 * and elapsed queries all read that list. A voice enters through play, loses a frame per tick
 * unless paused, and is erased once it runs out or is stopped.
 */
#include "platform/sound_clock.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

const SoundClock::Voice* SoundClock::find(const std::string& name) const {
  for (const Voice& v : voices_)
    if (v.name == name) return &v;
  return nullptr;
}

// A sound without a file (or one that cannot tell its length) ends at the
// end of the frame it was started in.
long SoundClock::length_frames(const std::string& sound) {
  auto [it, fresh] = length_frames_.try_emplace(sound, 0);
  // Rounded to whole frames, at least 1: 2.51 s at 60 fps is 150.6, so 151.
  if (fresh) it->second = std::max(1L, std::lround(files_.seconds(sound).value_or(0) * fps_));
  return it->second;
}

double SoundClock::elapsed(const std::string& sound) const {
  const Voice* v = find(sound);
  // 150 frames at 60 fps with 120 left gives 0.5 s.
  return v ? double(v->length - v->frames_left) / fps_ : 0;
}

void SoundClock::play(const std::string& sound, double priority) {
  long length = length_frames(sound);
  // Keeps names unique, as find returns just the first match; a restarted sound moves to the end.
  stop(sound);
  voices_.push_back({sound, priority, length, length, false});
}

void SoundClock::stop(const std::string& sound) {
  std::erase_if(voices_, [&](const Voice& v) { return v.name == sound; });
}

void SoundClock::pause(const std::string& sound) {
  if (Voice* v = find(sound)) v->paused = true;
}

void SoundClock::resume(const std::string& sound) {
  if (Voice* v = find(sound)) v->paused = false;
}

bool SoundClock::is_playing(const std::string& sound) const {
  const Voice* v = find(sound);
  return v && !v->paused;
}

bool SoundClock::is_paused(const std::string& sound) const {
  const Voice* v = find(sound);
  return v && v->paused;
}

void SoundClock::tick() {
  for (Voice& v : voices_)
    if (!v.paused) --v.frames_left;
  // A one-frame voice goes at its first unpaused tick.
  std::erase_if(voices_, [](const Voice& v) { return v.frames_left <= 0; });
}

void SoundClock::finish_playing() {
  std::erase_if(voices_, [](const Voice& v) { return !v.paused; });
}

}  // namespace platform
