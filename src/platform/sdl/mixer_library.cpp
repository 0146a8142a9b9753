/*
 * Fills the table of SDL2_mixer functions by looking up each exported name at run time, and hands
 * the same table to every caller.
 */
#include "platform/sdl/mixer_library.hpp"

#include "platform/sdl/runtime_library.hpp"

namespace platform::sdl {
namespace {

// Each name must match its member: need() casts whatever it finds to the member's type, so the
// compiler cannot notice a mix-up. One name not found makes the whole library unusable.
void find_all(RuntimeLibrary& library, MixerLibrary& m) {
  library.need("Mix_Init", m.Init);
  library.need("Mix_Quit", m.Quit);
  library.need("Mix_OpenAudio", m.OpenAudio);
  library.need("Mix_CloseAudio", m.CloseAudio);
  library.need("Mix_AllocateChannels", m.AllocateChannels);
  library.need("Mix_LoadWAV_RW", m.LoadWAV_RW);
  library.need("Mix_LoadMUS", m.LoadMUS);
  library.need("Mix_FreeChunk", m.FreeChunk);
  library.need("Mix_FreeMusic", m.FreeMusic);
  library.need("Mix_PlayChannelTimed", m.PlayChannelTimed);
  library.need("Mix_PlayMusic", m.PlayMusic);
  library.need("Mix_HaltChannel", m.HaltChannel);
  library.need("Mix_HaltMusic", m.HaltMusic);
  library.need("Mix_Pause", m.Pause);
  library.need("Mix_Resume", m.Resume);
  library.need("Mix_Playing", m.Playing);
  library.need("Mix_PauseMusic", m.PauseMusic);
  library.need("Mix_ResumeMusic", m.ResumeMusic);
  library.need("Mix_PlayingMusic", m.PlayingMusic);
}

}  // namespace

// Debian's libsdl2-mixer-2.0-0.
const MixerLibrary* MixerLibrary::load(std::string& why) {
  return functions_of<MixerLibrary>("libSDL2_mixer-2.0.so.0", find_all, why);
}

// Gives the deleters the table that load() keeps, without their having to store a pointer to it;
// the reason for a failure is dropped.
const MixerLibrary* MixerLibrary::loaded() {
  std::string why;
  return load(why);
}

}  // namespace platform::sdl
