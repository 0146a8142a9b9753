// PNG files to and from SDL surfaces, through libpng: the strips' frames
// read, screenshots written. (SDL_image would do the same but brings the
// readers of a dozen other formats into every start of the app.)
#pragma once

#include <string>

#include "platform/sdl/sdl_handles.hpp"

namespace platform::sdl {

// A 32-bit ARGB surface of the picture, or nothing with the reason in
// `problem`.
SurfacePtr load_png(const std::string& path, std::string& problem);
// Writes any surface as an RGBA PNG; false, with SDL's error set, when it
// cannot.
bool save_png(SDL_Surface* surface, const std::string& path);

}  // namespace platform::sdl
