/*
 * Reads and writes PNG files with libpng's simplified interface, straight into and out of the
 * pixels of ARGB8888 surfaces.
 */
#include "platform/sdl/png_files.hpp"

#include <png.h>

#include <cstring>

namespace platform::sdl {
namespace {

// SDL's ARGB8888 is a 32-bit word: in memory B, G, R, A on a little-endian
// machine, A, R, G, B on a big-endian one.
constexpr png_uint_32 kArgbInMemory = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

}  // namespace

SurfacePtr load_png(const std::string& path, std::string& problem) {
  png_image image;
  // libpng expects the structure zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    problem = image.message;
    return nullptr;
  }
  // Chosen after the header is read: libpng then converts the file's own format to this one while
  // decoding.
  image.format = kArgbInMemory;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, int(image.width), int(image.height), 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    // Only this exit has to free libpng's state by hand; png_image_finish_read releases it itself,
    // whether it succeeds or fails.
    png_image_free(&image);
    problem = SDL_GetError();
    return nullptr;
  }
  if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
    problem = image.message;
    return nullptr;
  }
  return surface;
}

bool save_png(SDL_Surface* surface, const std::string& path) {
  // Converting first lets a surface of another pixel format be written with the one layout named
  // below.
  SurfacePtr argb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(argb->w);
  image.height = png_uint_32(argb->h);
  image.format = kArgbInMemory;
  if (!png_image_write_to_file(&image, path.c_str(), 0, argb->pixels, argb->pitch, nullptr)) {
    // Passed on as SDL's error, so callers find the reason for either failure in SDL_GetError().
    SDL_SetError("%s", image.message);
    return false;
  }
  return true;
}

}  // namespace platform::sdl
