/*
 * Plays each sound by one of three routes: a decoded chunk on a mixer channel, the single music
 * stream, or a silent clock when the first two cannot take it. play() opens the device if need be,
 * stops the sound wherever it is, then picks the route by length. The other calls look for the
 * sound by name in all three places, since nothing records which route it took. end_frame() has to
 * run regularly: it ticks the silent clock, frees a stream that has ended and trims the decoded
 * sounds.
 */
#include "platform/sdl/mixer_audio.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace platform::sdl {
namespace {

// Keeps the audio libraries' own complaints (ALSA prints several lines
// when there is no card) off standard error; the app says it once itself.
class QuietStderr {
 public:
  QuietStderr() {
    // Flushed before the descriptor is swapped, here and in the destructor, so that buffered text
    // goes where it was meant to go. The swap holds for the whole process, so the object should
    // live no longer than the noisy calls.
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  // A copy would restore and close the same saved descriptor a second time.
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

void MixerAudio::PlayTime::pause() {
  if (paused) return;
  paused = true;
  paused_at_ms = SDL_GetTicks64();
}

void MixerAudio::PlayTime::resume() {
  if (!paused) return;
  paused = false;
  paused_ms += SDL_GetTicks64() - paused_at_ms;
}

double MixerAudio::PlayTime::seconds() const {
  // While paused the clock stands at the moment of the pause. Started at 1000, paused at 4000 and
  // resumed at 9000, it gives 3.0 throughout the pause; paused_ms is then 5000, so at 10000 it
  // gives (10000 - 1000 - 5000) / 1000 = 4.0.
  std::uint64_t now = paused ? paused_at_ms : SDL_GetTicks64();
  return double(now - started_ms - paused_ms) / 1000.0;
}

bool MixerAudio::stream_live() const { return stream_.music && Mix_PlayingMusic(); }

MixerAudio::MixerAudio(const SoundFiles& files, double fps) : files_(files), silent_(files, fps) {}

// tried_ is set before the attempt, so a failed device is not tried again at every sound. Until
// the device opens voices_ stays empty, which keeps the loops over channels from calling the mixer
// at all.
void MixerAudio::open() {
  if (tried_) return;
  tried_ = true;
  open_ = open_device();
  if (open_) {
    Mix_AllocateChannels(kChannels);
    voices_.resize(kChannels);
  }
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  // Music and chunks are freed by hand here because the members' own destructors would run only
  // after the mixer has been closed.
  stream_.music.reset();
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::open_device() {
  auto try_open = [this] {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) == 0) return true;
    // Undone so that the next attempt initialises audio afresh and sees the changed
    // SDL_AUDIODRIVER.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  };
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (try_open()) return true;
  // Copied before the second attempt can overwrite SDL's error. The messages below are printed
  // once try_open() has returned, when standard error is back in place.
  std::string why = SDL_GetError();
  // No sound server or card: SDL's dummy driver still times the sounds.
  const char* asked = SDL_getenv("SDL_AUDIODRIVER");
  if (!asked || std::string(asked) != "dummy") {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (try_open()) {
      std::cerr << "prayer-app: no audio device (" << why << "); running silent\n";
      return true;
    }
  }
  std::cerr << "prayer-app: no audio device (" << why << "); running silent\n";
  Mix_Quit();
  return false;
}

bool MixerAudio::streams(const std::string& sound) const { return length(sound) > kStreamLongerThan; }

// A failure is stored as a null entry, so the file is neither tried nor complained of again. The
// pointer belongs to chunks_ and holds until trim_cache() drops the entry.
Mix_Chunk* MixerAudio::chunk(const std::string& sound) {
  auto it = chunks_.find(sound);
  if (it != chunks_.end()) return it->second.get();
  ChunkPtr loaded;
  if (auto file = files_.file_or_say(sound)) {
    loaded.reset(Mix_LoadWAV_RW(SDL_RWFromFile(file->c_str(), "rb"), 1));
    if (loaded && loaded->alen == 0) loaded.reset();  // would never count as playing
    if (!loaded) std::cerr << "prayer-app: sound " << *file << " cannot be read (" << SDL_GetError() << ")\n";
  }
  return chunks_.emplace(sound, std::move(loaded)).first->second.get();
}

// Mix_Playing counts a paused channel too, so a paused sound is still found. A voice whose sound
// has ended keeps its name, hence the second test.
int MixerAudio::channel_of(const std::string& sound) const {
  for (int c = 0; c < int(voices_.size()); ++c)
    if (voices_[size_t(c)].sound == sound && Mix_Playing(c)) return c;
  return -1;
}

bool MixerAudio::play_stream(const std::string& sound) {
  auto file = files_.file_or_say(sound);
  if (!file) return false;
  // Loaded before the current stream is halted: a file that cannot be read leaves the other long
  // sound playing.
  MusicPtr music(Mix_LoadMUS(file->c_str()));
  if (!music) {
    if (!unreadable_[sound])
      std::cerr << "prayer-app: sound " << *file << " cannot be read (" << SDL_GetError() << ")\n";
    unreadable_[sound] = true;
    return false;
  }
  Mix_HaltMusic();
  stream_ = {};
  if (Mix_PlayMusic(music.get(), 0) != 0) return false;
  stream_.sound = sound;
  stream_.music = std::move(music);
  stream_.time.started_ms = SDL_GetTicks64();
  return true;
}

// False, which hands the sound to the silent clock, is returned only when there is no chunk to
// play.
bool MixerAudio::play_chunk(const std::string& sound, double priority) {
  Mix_Chunk* c = chunk(sound);
  if (!c) return false;
  int channel = choose_channel(int(voices_.size()), priority, [&](int i) {
    return ChannelState{Mix_Playing(i) != 0, voices_[size_t(i)].priority, voices_[size_t(i)].started};
  });
  if (channel < 0) return true;  // a sound of higher priority keeps the channel
  Mix_HaltChannel(channel);
  if (Mix_PlayChannelTimed(channel, c, 0, -1) < 0) return true;
  voices_[size_t(channel)] = {sound, priority, ++starts_, {.started_ms = SDL_GetTicks64()}};
  return true;
}

// Stopping first is what makes a repeated sound start over, and it also clears a silent copy left
// from an earlier play. A length of exactly 2.0 seconds is still decoded whole; an unknown length
// counts as 0 and goes the same way.
void MixerAudio::play(const std::string& sound, double priority) {
  open();
  stop(sound);
  bool heard = open_ && (streams(sound) ? play_stream(sound) : play_chunk(sound, priority));
  if (!heard) silent_.play(sound, priority);
}

void MixerAudio::stop(const std::string& sound) {
  if (int c = channel_of(sound); c >= 0) Mix_HaltChannel(c);
  if (stream_.sound == sound && stream_.music) {
    Mix_HaltMusic();
    stream_ = {};
  }
  silent_.stop(sound);
}

void MixerAudio::stop_all() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  stream_ = {};
  silent_.stop_all();
}

void MixerAudio::pause(const std::string& sound) {
  if (int c = channel_of(sound); c >= 0) {
    Mix_Pause(c);
    voices_[size_t(c)].time.pause();
  }
  if (stream_.sound == sound && stream_live()) {
    Mix_PauseMusic();
    stream_.time.pause();
  }
  silent_.pause(sound);
}

void MixerAudio::resume(const std::string& sound) {
  if (int c = channel_of(sound); c >= 0) {
    Mix_Resume(c);
    voices_[size_t(c)].time.resume();
  }
  if (stream_.sound == sound && stream_live()) {
    Mix_ResumeMusic();
    stream_.time.resume();
  }
  silent_.resume(sound);
}

// The pointer leads into voices_ or stream_, so use it at once: the next play may overwrite what
// it shows. Null means the sound is on neither, and callers then ask the silent clock.
const MixerAudio::PlayTime* MixerAudio::time_of(const std::string& sound) const {
  if (int c = channel_of(sound); c >= 0) return &voices_[size_t(c)].time;
  if (stream_.sound == sound && stream_live()) return &stream_.time;
  return nullptr;
}

bool MixerAudio::is_playing(const std::string& sound) const {
  const PlayTime* t = time_of(sound);
  return (t && !t->paused) || silent_.is_playing(sound);
}

bool MixerAudio::is_paused(const std::string& sound) const {
  const PlayTime* t = time_of(sound);
  return (t && t->paused) || silent_.is_paused(sound);
}

double MixerAudio::elapsed(const std::string& sound) const {
  if (const PlayTime* t = time_of(sound)) return t->seconds();
  return silent_.elapsed(sound);
}

void MixerAudio::finish_playing() {
  for (int c = 0; c < int(voices_.size()); ++c)
    if (Mix_Playing(c) && !voices_[size_t(c)].time.paused) Mix_HaltChannel(c);
  if (stream_live() && !stream_.time.paused) {
    Mix_HaltMusic();
    stream_ = {};
  }
  silent_.finish_playing();
}

void MixerAudio::end_frame() {
  silent_.tick();
  if (stream_.music && !Mix_PlayingMusic()) stream_ = {};  // it has ended: let its decoder go
  trim_cache();
}

void MixerAudio::trim_cache() {
  std::size_t total = 0;
  for (auto& [name, c] : chunks_)
    if (c) total += c->alen;
  if (total <= kCacheBytes) return;
  // Goes in order of name, not of age, and stops as soon as the total fits: with 40 MiB held,
  // dropping an idle 10 MiB sound leaves 30 and ends the loop. Sounds on a channel, paused ones
  // included, are passed over because freeing a chunk halts it, so the total may stay above the
  // budget. Null entries stay as the record of a failure.
  for (auto it = chunks_.begin(); it != chunks_.end() && total > kCacheBytes;) {
    if (it->second && channel_of(it->first) < 0) {
      total -= it->second->alen;
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform::sdl
