/*
 * Counts each voice down in frames: start sets the count, end_frame lowers it unless paused, and a
 * voice missing from the map has ended.
 */
#include "platform/sound_clock.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

bool ClockOutput::start(int voice, const SoundFile& file, bool) {
  // At 60 fps, 0.51 s rounds to 31 frames; a length of 0 still gives 1.
  long length = std::max(1L, std::lround(file.seconds * fps_));
  voices_[voice] = {length, length, false};
  return true;
}

void ClockOutput::pause(int voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void ClockOutput::resume(int voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

SoundOutput::State ClockOutput::state(int voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return State::ended;
  return it->second.paused ? State::paused : State::playing;
}

double ClockOutput::position(int voice) const {
  auto it = voices_.find(voice);
  // With 31 frames and 13 left at 60 fps: 18 / 60 = 0.3 s.
  return it == voices_.end() ? 0 : double(it->second.length - it->second.frames_left) / fps_;
}

void ClockOutput::end_frame() {
  for (auto& [number, v] : voices_)
    if (!v.paused) --v.frames_left;
  // Erasing inside the loop above would invalidate its iterator.
  std::erase_if(voices_, [](const auto& entry) { return entry.second.frames_left <= 0; });
}

}  // namespace platform
