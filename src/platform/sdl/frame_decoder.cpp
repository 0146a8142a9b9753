#include "platform/sdl/frame_decoder.hpp"

#include "platform/sdl/png_files.hpp"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace platform::sdl {
namespace {

struct PngSize {
  std::uint32_t width, height;
};

// The size a PNG file's header gives: the signature, then the IHDR chunk
// with the width and height, big-endian. Nothing for another kind of file.
std::optional<PngSize> png_size(const std::string& path) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  unsigned char head[24];
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
  if (std::memcmp(head, kSignature, sizeof kSignature) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
    return std::nullopt;
  auto big_endian = [&](int at) {
    return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 | std::uint32_t(head[at + 2]) << 8 |
           std::uint32_t(head[at + 3]);
  };
  return PngSize{big_endian(16), big_endian(20)};
}

bool fully_opaque(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

}  // namespace

FrameDecoder::FrameDecoder(const ArtManifest& art) : art_(art), worker_([this] { run(); }) {}

FrameDecoder::~FrameDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void FrameDecoder::set_art_dirs(std::vector<std::string> art_dirs) {
  std::lock_guard lock(mutex_);
  dirs_ = std::move(art_dirs);
  ++generation_;
}

std::vector<std::string> FrameDecoder::art_dirs() {
  std::lock_guard lock(mutex_);
  return dirs_;
}

// A frame already being decoded, or waiting, is not asked for twice (the
// first screen's pictures are fetched ahead before the window opens, and
// its first frame then wants them); a draw's want moves it to the front.
void FrameDecoder::ask(StripId strip, int frame, bool urgent) {
  {
    std::lock_guard lock(mutex_);
    Job job{strip, frame, generation_};
    if (busy_ && same(decoding_, job)) return;
    auto waiting = std::find_if(queue_.begin(), queue_.end(), [&](const Task& t) { return same(t.job, job); });
    if (waiting != queue_.end() && !urgent) return;
    Task task{job, dirs_};
    if (waiting != queue_.end()) queue_.erase(waiting);
    if (urgent)
      queue_.push_front(std::move(task));
    else
      queue_.push_back(std::move(task));
  }
  wake_.notify_all();
}

std::vector<FrameDecoder::Decoded> FrameDecoder::take() {
  std::vector<Decoded> out;
  std::lock_guard lock(mutex_);
  out.swap(done_);
  return out;
}

void FrameDecoder::wait_idle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
}

void FrameDecoder::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Task task = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    decoding_ = task.job;
    lock.unlock();
    Decoded d = decode(task);
    lock.lock();
    done_.push_back(std::move(d));
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
}

// The frame's file in the first folder that has one; its size from its
// header first, so that a picture of another size (a huge one among them)
// is refused before it is decoded.
FrameDecoder::Decoded FrameDecoder::decode(const Task& task) const {
  Decoded d{task.job, nullptr, false, {}};
  const Strip& s = art_.strip(task.job.strip);
  std::string path;
  std::error_code ec;
  for (const std::string& dir : task.dirs) {
    std::string candidate = dir + "/" + s.name + "/" + std::to_string(task.job.frame) + ".png";
    if (std::filesystem::is_regular_file(candidate, ec)) {
      path = candidate;
      break;
    }
  }
  if (path.empty()) {
    d.problem = "no image for frame " + std::to_string(task.job.frame) + "; drawn as nothing";
    return d;
  }
  auto size = png_size(path);
  if (!size) {
    d.problem = path + " cannot be read (not a PNG file)";
    return d;
  }
  if (size->width != std::uint32_t(s.width) || size->height != std::uint32_t(s.height)) {
    d.problem = path + " is " + std::to_string(size->width) + " x " + std::to_string(size->height) + ", not " +
                std::to_string(s.width) + " x " + std::to_string(s.height) + "; drawn as nothing";
    return d;
  }
  std::string why;
  SurfacePtr image = load_png(path, why);
  if (!image) {
    d.problem = path + " cannot be read (" + why + ")";
    return d;
  }
  d.opaque = fully_opaque(image.get());
  d.surface = std::move(image);
  return d;
}

}  // namespace platform::sdl
