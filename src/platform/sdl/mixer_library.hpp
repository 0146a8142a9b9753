// SDL2_mixer, loaded when the first sound is played instead of with the
// program. The mixer brings some thirty decoder and sound-server libraries
// with it (FluidSynth, GLib, PulseAudio, JACK, ...), whose loading would
// otherwise delay every start before its first frame; a user who never
// plays a sound never loads them.
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>

namespace platform::sdl {

struct MixerLibrary {
  // The functions the app uses, as the library exports them.
  decltype(&::Mix_Init) Init;
  decltype(&::Mix_Quit) Quit;
  decltype(&::Mix_OpenAudio) OpenAudio;
  decltype(&::Mix_CloseAudio) CloseAudio;
  decltype(&::Mix_AllocateChannels) AllocateChannels;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&::Mix_LoadMUS) LoadMUS;
  decltype(&::Mix_FreeChunk) FreeChunk;
  decltype(&::Mix_FreeMusic) FreeMusic;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&::Mix_PlayMusic) PlayMusic;
  decltype(&::Mix_HaltChannel) HaltChannel;
  decltype(&::Mix_HaltMusic) HaltMusic;
  decltype(&::Mix_Pause) Pause;
  decltype(&::Mix_Resume) Resume;
  decltype(&::Mix_Playing) Playing;
  decltype(&::Mix_PauseMusic) PauseMusic;
  decltype(&::Mix_ResumeMusic) ResumeMusic;
  decltype(&::Mix_PlayingMusic) PlayingMusic;

  // The library, loaded by the first call (on any thread) and kept to the
  // end of the program; null when it cannot be loaded, and `why` then says
  // why.
  static const MixerLibrary* load(std::string& why);
  // The library if it was loaded, else null.
  static const MixerLibrary* loaded();
};

// Owning handles for the mixer's sounds; they exist only once the library
// is loaded.
struct MixerDeleter {
  void operator()(Mix_Chunk* p) const { MixerLibrary::loaded()->FreeChunk(p); }
  void operator()(Mix_Music* p) const { MixerLibrary::loaded()->FreeMusic(p); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, MixerDeleter>;
using MusicPtr = std::unique_ptr<Mix_Music, MixerDeleter>;

}  // namespace platform::sdl
