/*
 * Maps each mixer voice to the number of its current play and forwards calls to the page under
 * that number. start assigns a fresh number, and stop sets it back to 0, after which the voice
 * reports ended at position 0.
 */
#include "platform/web/sound_output.hpp"

#include "platform/web/browser_calls.hpp"

namespace platform::web {

SoundOutput::~SoundOutput() {
  for (int v = 0; v < SoundMixer::kVoices; ++v) stop(v);
}

void SoundOutput::preload(const SoundFile& file) { web_sound_preload(file.location.c_str()); }

bool SoundOutput::start(int voice, const SoundFile& file, bool stream) {
  // The old play must stop before its number is overwritten, or nothing could reach it any more.
  stop(voice);
  // Counting up before use makes the first play 1, which keeps 0 free for none.
  plays_[voice] = ++last_play_;
  web_sound_play(plays_[voice], file.location.c_str(), stream ? 1 : 0, file.seconds);
  return true;
}

void SoundOutput::stop(int voice) {
  if (plays_[voice]) web_sound_stop(plays_[voice]);
  plays_[voice] = 0;
}

void SoundOutput::pause(int voice) {
  if (plays_[voice]) web_sound_pause(plays_[voice]);
}

void SoundOutput::resume(int voice) {
  if (plays_[voice]) web_sound_resume(plays_[voice]);
}

SoundOutput::State SoundOutput::state(int voice) const {
  switch (plays_[voice] ? web_sound_state(plays_[voice]) : 0) {
    case 1:
      return State::playing;
    case 2:
      return State::paused;
    // Both a voice without a play and a page state other than 1 or 2 land here; end_frame then
    // clears the number if one is left.
    default:
      return State::ended;
  }
}

double SoundOutput::position(int voice) const { return plays_[voice] ? web_sound_elapsed(plays_[voice]) : 0; }

void SoundOutput::end_frame() {
  for (int v = 0; v < SoundMixer::kVoices; ++v)
    if (plays_[v] && state(v) == State::ended) stop(v);
}

}  // namespace platform::web
