// The picture of the first frame, kept from one start to the next so that
// a later start shows it the moment its window opens, before the app has
// loaded its data, decoded its pictures or shaped its text. The app then
// draws its own first frame over it; that frame is compared with the kept
// one and, when they differ, kept instead.
//
// The file is a cache: one line naming the format, one with the key of the
// start that kept it (what its first frame depends on: the program, its
// data and the settings shown), one with the width and height, then the
// pixels as 32-bit words 0xXXRRGGBB in the machine's byte order, row by
// row. A file that is damaged, of another key or of an unlikely size is
// ignored and replaced.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sdl/sdl_handles.hpp"

namespace platform::sdl {

class KeptFrame {
 public:
  static constexpr int kLargestSide = 8192;  // a bigger picture is not kept

  // `key` is one line; a line break in it is read as a space.
  KeptFrame(std::string path, std::string key);

  // Whether the file holds a picture of this key; its size is then known.
  bool find();
  int width() const { return width_; }
  int height() const { return height_; }
  // Reads the picture found into rows `pitch` bytes apart; false when the
  // file no longer holds it whole.
  bool read_pixels(void* rows, int pitch) const;
  // Keeps `shown` (the first frame as the app drew it, ARGB8888) unless the
  // file already holds it for this key; false, with the reason, when the
  // file cannot be written (the run goes on without it). A failed write
  // leaves the old file.
  bool keep(SDL_Surface* shown, std::string& problem);

 private:
  bool holds(SDL_Surface* shown);

  std::string path_, key_;
  int width_ = 0, height_ = 0;
  std::uint64_t pixels_at_ = 0;  // where the pixels start in the file
};

}  // namespace platform::sdl
