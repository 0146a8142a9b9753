/*
 * Carries out orders given by voice number: one number stands for the music stream, the others are
 * mixer channels. open() must succeed before anything is started. start() empties the voice, loads
 * or finds the sound, and resets the voice's clock only once the mixer has accepted it. state()
 * and position() combine what the mixer reports with that clock, so a sound that ends by itself
 * reads as ended without any callback. end_frame() then releases what such sounds leave behind.
 */
#include "platform/sdl/mixer_output.hpp"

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
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

bool open_device() {
  // Lasts until this function returns, so the message open() prints afterwards is seen.
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(MixerOutput::kSampleRate, MIX_DEFAULT_FORMAT, 2, MixerOutput::kBufferFrames) == 0) return true;
  // Leaves audio uninitialised after a failure, so that a second call picks its driver anew from
  // the environment.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

void MixerOutput::PlayTime::pause() {
  if (paused) return;
  paused = true;
  paused_at_ms = SDL_GetTicks64();
}

void MixerOutput::PlayTime::resume() {
  if (!paused) return;
  paused = false;
  paused_ms += SDL_GetTicks64() - paused_at_ms;
}

double MixerOutput::PlayTime::seconds() const {
  // Paused time is taken off in two ways: a pause under way freezes now, and finished ones are
  // summed in paused_ms. With a start at 500, one finished pause of 2000 and a clock of 5500, the
  // result is 3.0.
  std::uint64_t now = paused ? paused_at_ms : SDL_GetTicks64();
  return double(now - started_ms - paused_ms) / 1000.0;
}

MixerOutput::~MixerOutput() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  // The handles are emptied while the mixer is still open, since their deleters call into it.
  music_.reset();
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerOutput::open() {
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  open_ = open_device();
  // Taken before the retry can change SDL's error. A text here also marks that the first attempt
  // failed, so the one message below serves both the dummy driver and no device at all.
  std::string why = open_ ? "" : SDL_GetError();
  // No sound server or card: SDL's dummy driver still times the sounds.
  const char* asked = SDL_getenv("SDL_AUDIODRIVER");
  if (!open_ && (!asked || std::string(asked) != "dummy")) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    open_ = open_device();
  }
  if (!open_ || !why.empty()) std::cerr << "prayer-app: no audio device (" << why << "); running silent\n";
  if (!open_) {
    Mix_Quit();
    return false;
  }
  Mix_AllocateChannels(SoundMixer::kShortVoices);
  return true;
}

bool MixerOutput::live(int voice) const {
  // The mixer reports paused sounds as playing, so both count as live. The stream's voice must not
  // reach Mix_Playing, which expects a channel number.
  return is_stream(voice) ? music_ && Mix_PlayingMusic() : Mix_Playing(voice) != 0;
}

Mix_Chunk* MixerOutput::chunk(const std::string& file) {
  auto it = chunks_.find(file);
  if (it != chunks_.end()) return it->second.get();
  ChunkPtr loaded(Mix_LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1));
  if (loaded && loaded->alen == 0) loaded.reset();  // would never count as playing
  if (!loaded) std::cerr << "prayer-app: sound " << file << " cannot be read (" << SDL_GetError() << ")\n";
  return chunks_.emplace(file, std::move(loaded)).first->second.get();
}

bool MixerOutput::start(int voice, const SoundFile& file, bool stream) {
  // Done before loading, so a failed start leaves the voice ended rather than still playing its
  // former sound.
  stop(voice);
  if (stream) {
    MusicPtr music(Mix_LoadMUS(file.location.c_str()));
    if (!music) {
      // insert() reports whether the name is new, which limits the complaint to one for each file;
      // the load itself is tried again every time.
      if (unreadable_streams_.insert(file.location).second)
        std::cerr << "prayer-app: sound " << file.location << " cannot be read (" << SDL_GetError() << ")\n";
      return false;
    }
    if (Mix_PlayMusic(music.get(), 0) != 0) return false;
    music_ = std::move(music);
  } else {
    Mix_Chunk* c = chunk(file.location);
    if (!c || Mix_PlayChannelTimed(voice, c, 0, -1) < 0) return false;
    chunk_files_[voice] = file.location;
  }
  // A fresh value also clears the paused flag and the paused time of the voice's last sound.
  times_[voice] = {.started_ms = SDL_GetTicks64()};
  return true;
}

void MixerOutput::stop(int voice) {
  if (!is_stream(voice)) {
    Mix_HaltChannel(voice);
    chunk_files_[voice].clear();
  } else if (music_) {
    Mix_HaltMusic();
    music_.reset();
  }
}

void MixerOutput::pause(int voice) {
  // A voice that has ended is left alone, so its clock cannot be marked as paused.
  if (!live(voice)) return;
  is_stream(voice) ? Mix_PauseMusic() : Mix_Pause(voice);
  times_[voice].pause();
}

void MixerOutput::resume(int voice) {
  if (!live(voice)) return;
  is_stream(voice) ? Mix_ResumeMusic() : Mix_Resume(voice);
  times_[voice].resume();
}

SoundOutput::State MixerOutput::state(int voice) const {
  if (!live(voice)) return State::ended;
  return times_[voice].paused ? State::paused : State::playing;
}

double MixerOutput::position(int voice) const { return live(voice) ? times_[voice].seconds() : 0; }

void MixerOutput::end_frame() {
  if (music_ && !Mix_PlayingMusic()) music_.reset();  // it has ended: let its decoder go
  trim_cache();
}

void MixerOutput::trim_cache() {
  std::size_t total = 0;
  for (auto& [file, c] : chunks_)
    if (c) total += c->alen;
  if (total <= kCacheBytes) return;
  // The name stays in chunk_files_ after a sound ends by itself, so the channel has to be asked
  // too. Erasing a chunk still in use would cut its sound off, as freeing it halts the channel.
  auto playing = [&](const std::string& file) {
    for (int v = 0; v < SoundMixer::kShortVoices; ++v)
      if (chunk_files_[v] == file && Mix_Playing(v)) return true;
    return false;
  };
  // Takes idle sounds in order of file name until the total fits. If those in use alone exceed 32
  // MiB, the cache stays over its budget until a later frame. Null entries are kept, so unreadable
  // files are not loaded again.
  for (auto it = chunks_.begin(); it != chunks_.end() && total > kCacheBytes;) {
    if (it->second && !playing(it->first)) {
      total -= it->second->alen;
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform::sdl
