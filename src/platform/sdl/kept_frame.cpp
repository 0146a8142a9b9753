#include "platform/sdl/kept_frame.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform::sdl {
namespace {

constexpr std::string_view kFormatLine = "prayer-app kept first frame 1";

// "W H": two whole numbers from 1 to the largest side.
bool parse_size(std::string_view line, int& w, int& h) {
  w = h = 0;
  int* side = &w;
  for (char c : line) {
    if (c == ' ' && side == &w && w > 0) {
      side = &h;
    } else if (c >= '0' && c <= '9') {
      *side = *side * 10 + (c - '0');
      if (*side > KeptFrame::kLargestSide) return false;
    } else {
      return false;
    }
  }
  return w > 0 && h > 0;
}

bool write_all(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= size_t(n);
  }
  return true;
}

}  // namespace

KeptFrame::KeptFrame(std::string path, std::string key) : path_(std::move(path)), key_(std::move(key)) {
  for (char& c : key_)
    if (c == '\n' || c == '\r') c = ' ';
}

bool KeptFrame::find() {
  width_ = height_ = 0;
  // Only a regular file is read: anything else planted there (a pipe among
  // them) could hold the start.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path_, ec)) return false;
  std::ifstream in(path_, std::ios::binary);
  std::string format, key, size;
  int w = 0, h = 0;
  if (!std::getline(in, format) || format != kFormatLine || !std::getline(in, key) || key != key_ ||
      !std::getline(in, size) || !parse_size(size, w, h))
    return false;
  auto at = in.tellg();
  in.seekg(0, std::ios::end);
  auto end = in.tellg();
  if (at < 0 || end < 0 || std::uint64_t(end - at) != std::uint64_t(w) * std::uint64_t(h) * 4) return false;
  width_ = w;
  height_ = h;
  pixels_at_ = std::uint64_t(at);
  return true;
}

// Rows without padding are one read, straight into the texture's memory.
bool KeptFrame::read_pixels(void* rows, int pitch) const {
  if (width_ == 0) return false;
  std::ifstream in(path_, std::ios::binary);
  in.seekg(std::streamoff(pixels_at_));
  std::streamsize row = std::streamsize(width_) * 4;
  auto* into = static_cast<char*>(rows);
  if (pitch == row) return bool(in.read(into, row * height_));
  for (int y = 0; y < height_; ++y)
    if (!in.read(into + std::ptrdiff_t(y) * pitch, row)) return false;
  return true;
}

// Whether the file holds this key and these pixels, read a row at a time.
bool KeptFrame::holds(SDL_Surface* shown) {
  if (!find() || width_ != shown->w || height_ != shown->h) return false;
  std::ifstream in(path_, std::ios::binary);
  in.seekg(std::streamoff(pixels_at_));
  std::vector<char> row(size_t(width_) * 4);
  for (int y = 0; y < height_; ++y)
    if (!in.read(row.data(), std::streamsize(row.size())) ||
        std::memcmp(row.data(), static_cast<const char*>(shown->pixels) + std::ptrdiff_t(y) * shown->pitch,
                    row.size()) != 0)
      return false;
  return true;
}

// Written beside the file and renamed over it, so that a start reading it
// meanwhile (or after a crash) sees the old picture or the new, whole. The
// new file is made afresh, never through a link left in its place.
bool KeptFrame::keep(SDL_Surface* shown, std::string& problem) {
  if (shown->format->format != SDL_PIXELFORMAT_ARGB8888 || shown->w > kLargestSide || shown->h > kLargestSide) {
    problem = "the picture is not one that can be kept";
    return false;
  }
  if (holds(shown)) return true;
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target(path_);
  fs::create_directories(target.parent_path(), ec);
  std::string temporary = path_ + ".new-" + std::to_string(::getpid());
  fs::remove(temporary, ec);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    problem = "cannot write " + temporary + " (" + std::strerror(errno) + ")";
    return false;
  }
  std::string head =
      std::string(kFormatLine) + '\n' + key_ + '\n' + std::to_string(shown->w) + ' ' + std::to_string(shown->h) + '\n';
  bool written = write_all(fd, head.data(), head.size());
  for (int y = 0; y < shown->h && written; ++y)
    written =
        write_all(fd, static_cast<const char*>(shown->pixels) + std::ptrdiff_t(y) * shown->pitch, size_t(shown->w) * 4);
  written = ::close(fd) == 0 && written;
  if (!written) {
    fs::remove(temporary, ec);
    problem = "cannot write " + temporary;
    return false;
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    fs::remove(temporary, ec);
    problem = "cannot replace " + path_ + " (" + ec.message() + ")";
    return false;
  }
  return true;
}

}  // namespace platform::sdl
