/*
 * Routes each sound by its entry in the list: no file goes to the silent clock, a long one to the
 * single stream, the rest to a channel. The page does the playing and knows each voice by a
 * number, so state is asked of the page rather than stored here. end_frame() must run once per
 * logic frame, since it advances the silent clock and frees voices that have finished.
 */
#include "platform/web/web_audio.hpp"

#include "platform/voice_choice.hpp"
#include "platform/web/browser_calls.hpp"

namespace platform::web {

// Only sounds short enough for a channel are preloaded; streamed ones are left until played. The
// list is kept by reference and must outlive this object.
WebAudio::WebAudio(const SoundList& sounds, double fps)
    : sounds_(sounds), channels_(kChannels), no_files_({}), silent_(no_files_, fps) {
  for (const SoundList::Entry& file : sounds.entries())
    if (file.seconds <= kStreamLongerThan) web_sound_preload(file.url.c_str());
}

WebAudio::~WebAudio() { stop_all(); }

int WebAudio::state_of(const Voice& v) { return v.id ? web_sound_state(v.id) : 0; }

// Clearing the voice also sets its id to 0, which makes it free and ending it again harmless.
void WebAudio::end(Voice& v) {
  if (v.id) web_sound_stop(v.id);
  v = {};
}

const WebAudio::Voice* WebAudio::voice_of(const std::string& sound) const {
  for (const Voice& v : channels_)
    if (v.sound == sound && busy(v)) return &v;
  if (stream_.sound == sound && busy(stream_)) return &stream_;
  return nullptr;
}

// Whatever the voice held is stopped first. Each start takes a new id, so a voice is not confused
// with the one it replaced.
void WebAudio::start(Voice& v, const std::string& sound, double priority, const SoundList::Entry& file, bool stream) {
  end(v);
  v = {sound, priority, ++starts_, ++last_id_};
  web_sound_play(v.id, file.url.c_str(), stream ? 1 : 0, file.seconds);
}

void WebAudio::play_chunk(const std::string& sound, double priority, const SoundList::Entry& file) {
  // The chooser sees each channel's state, priority and starting order, and answers with an index
  // or a negative number for none.
  int channel = choose_channel(int(channels_.size()), priority, [&](int i) {
    const Voice& v = channels_[size_t(i)];
    return ChannelState{busy(v), v.priority, v.started};
  });
  if (channel < 0) return;  // a sound of higher priority keeps the channel
  start(channels_[size_t(channel)], sound, priority, file, false);
}

// Stopping the sound first keeps it from playing twice, whichever of the three places held it. A
// length of exactly 2.0 seconds still goes to a channel.
void WebAudio::play(const std::string& sound, double priority) {
  stop(sound);
  const SoundList::Entry* file = sounds_.find_or_say(sound);
  if (!file)
    silent_.play(sound, priority);
  else if (file->seconds > kStreamLongerThan)
    start(stream_, sound, priority, *file, true);
  else
    play_chunk(sound, priority, *file);
}

void WebAudio::stop(const std::string& sound) {
  // This matches on the name alone, so it also clears a voice that has ended but was not yet let
  // go.
  for (Voice& v : channels_)
    if (v.sound == sound) end(v);
  if (stream_.sound == sound) end(stream_);
  silent_.stop(sound);
}

void WebAudio::stop_all() {
  for (Voice& v : channels_) end(v);
  end(stream_);
  silent_.stop_all();
}

void WebAudio::pause(const std::string& sound) {
  if (const Voice* v = voice_of(sound)) web_sound_pause(v->id);
  silent_.pause(sound);
}

void WebAudio::resume(const std::string& sound) {
  if (const Voice* v = voice_of(sound)) web_sound_resume(v->id);
  silent_.resume(sound);
}

bool WebAudio::is_playing(const std::string& sound) const {
  const Voice* v = voice_of(sound);
  // The page's state is 1 for playing and 2 for paused; 0 means the voice is no longer busy.
  return (v && state_of(*v) == 1) || silent_.is_playing(sound);
}

bool WebAudio::is_paused(const std::string& sound) const {
  const Voice* v = voice_of(sound);
  return (v && state_of(*v) == 2) || silent_.is_paused(sound);
}

double WebAudio::elapsed(const std::string& sound) const {
  // A busy voice answers first; otherwise the silent clock does, which covers sounds without a
  // file.
  if (const Voice* v = voice_of(sound)) return web_sound_elapsed(v->id);
  return silent_.elapsed(sound);
}

double WebAudio::length(const std::string& sound) const {
  const SoundList::Entry* file = sounds_.find(sound);
  return file ? file->seconds : 0;
}

// Voices that have ended are let go, in the page too.
void WebAudio::end_frame() {
  silent_.tick();
  // An id that is set on a voice no longer busy marks a sound that ran out by itself; paused
  // voices are still busy and stay.
  for (Voice& v : channels_)
    if (v.id && !busy(v)) end(v);
  if (stream_.id && !busy(stream_)) end(stream_);
}

}  // namespace platform::web
