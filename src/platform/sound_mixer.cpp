/*
 * Each sound that has been started is one entry in a list, tied either to a voice of the device
 * output or to a number on a silent clock. play() makes that choice and records it in the entry;
 * the other calls reach the right side through where() and state_of(). Neither side announces that
 * a sound has ended, so an ended entry can stay listed until a later call drops it, and queries
 * check its state as well as its presence.
 */
#include "platform/sound_mixer.hpp"

#include <algorithm>

#include "platform/sound_clock.hpp"

namespace platform {

using State = SoundOutput::State;

// The source and the output are borrowed and must outlive the mixer; only the silent clock is
// owned.
SoundMixer::SoundMixer(const SoundSource& source, SoundOutput* output, double fps)
    : source_(source), output_(output), silent_(std::make_unique<ClockOutput>(fps)) {}

void SoundMixer::open() {
  // Marked before the attempt, so a device that failed to open is not tried again with every
  // sound.
  if (std::exchange(tried_, true)) return;
  open_ = output_ && output_->open();
}

const SoundMixer::Voice* SoundMixer::find(const std::string& sound) const {
  for (const Voice& v : voices_)
    if (v.sound == sound) return &v;
  return nullptr;
}

SoundMixer::Voice* SoundMixer::find(const std::string& sound) {
  return const_cast<Voice*>(std::as_const(*this).find(sound));
}

// A free short voice if there is one, else the busy one of the lowest
// priority (the oldest among equals), provided that priority is not above
// the new sound's.
int SoundMixer::short_voice_for(double priority) const {
  const Voice* holder[kShortVoices] = {};
  for (const Voice& v : voices_)
    if (!v.silent && v.number < kShortVoices) holder[v.number] = &v;
  // With all 16 voices busy at priorities 1 and 2, a new sound of priority 1 takes the oldest
  // voice of priority 1, and one of priority 0 gets -1.
  int best = -1;
  for (int i = 0; i < kShortVoices; ++i) {
    const Voice* v = holder[i];
    if (!v) return i;
    if (v->priority > priority) continue;
    if (best < 0 || v->priority < holder[best]->priority ||
        (v->priority == holder[best]->priority && v->started < holder[best]->started))
      best = i;
  }
  return best;
}

void SoundMixer::end(Voice& v) { where(v).stop(v.number); }

void SoundMixer::play(const std::string& sound, double priority) {
  open();
  // Keeps each name in the list at most once, which find() relies on, and frees the sound's own
  // voice before one is chosen.
  stop(sound);
  std::optional<SoundFile> file = source_.find(sound);
  Voice v{sound, priority, ++starts_};
  // An unknown length is 0 and so counts as short; exactly 2.0 seconds is short too.
  bool stream = file && file->seconds > kStreamLongerThan;
  if (open_ && file) {
    v.number = stream ? kStreamVoice : short_voice_for(priority);
    if (v.number < 0) return;  // a sound of higher priority keeps every voice
    // The stream voice gets here without a priority check, so a new long sound displaces the old
    // one whatever their priorities.
    auto holder = std::find_if(voices_.begin(), voices_.end(),
                               [&](const Voice& o) { return !o.silent && o.number == v.number; });
    if (holder != voices_.end()) {
      end(*holder);
      voices_.erase(holder);
    }
    if (output_->start(v.number, *file, stream)) {
      voices_.push_back(v);
      return;
    }
  }
  // Kept on the frame clock, for as long as its file says.
  v.silent = true;
  // The start count gives each silent sound its own number, so silent sounds do not compete for
  // voices.
  v.number = int(starts_);
  silent_->start(v.number, file.value_or(SoundFile{}), stream);
  voices_.push_back(v);
}

void SoundMixer::stop(const std::string& sound) {
  if (Voice* v = find(sound)) {
    end(*v);
    std::erase_if(voices_, [&](const Voice& o) { return o.sound == sound; });
  }
}

void SoundMixer::stop_all() {
  for (Voice& v : voices_) end(v);
  voices_.clear();
}

void SoundMixer::pause(const std::string& sound) {
  if (Voice* v = find(sound); v && state_of(*v) == State::playing) where(*v).pause(v->number);
}

void SoundMixer::resume(const std::string& sound) {
  if (Voice* v = find(sound); v && state_of(*v) == State::paused) where(*v).resume(v->number);
}

bool SoundMixer::is_playing(const std::string& sound) const {
  const Voice* v = find(sound);
  return v && state_of(*v) == State::playing;
}

bool SoundMixer::is_paused(const std::string& sound) const {
  const Voice* v = find(sound);
  return v && state_of(*v) == State::paused;
}

double SoundMixer::elapsed(const std::string& sound) const {
  const Voice* v = find(sound);
  return v && state_of(*v) != State::ended ? where(*v).position(v->number) : 0;
}

double SoundMixer::length(const std::string& sound) const {
  std::optional<SoundFile> file = source_.find(sound);
  return file ? file->seconds : 0;
}

void SoundMixer::finish_playing() {
  for (Voice& v : voices_)
    if (state_of(v) == State::playing) end(v);
  // Removal waits until the loop is over, since erasing inside it would invalidate the iteration.
  drop_ended();
}

void SoundMixer::end_frame() {
  silent_->end_frame();
  if (output_) output_->end_frame();
  // Comes after both sides have finished the frame, so a sound that ends in this frame leaves the
  // list at once.
  drop_ended();
}

void SoundMixer::drop_ended() {
  std::erase_if(voices_, [&](const Voice& v) { return state_of(v) == State::ended; });
}

std::vector<SoundMixer::VoiceState> SoundMixer::voices() const {
  std::vector<VoiceState> out;
  for (const Voice& v : voices_)
    if (State s = state_of(v); s != State::ended)
      out.push_back({v.sound, s == State::paused, v.priority, where(v).position(v.number)});
  return out;
}

}  // namespace platform
