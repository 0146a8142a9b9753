#include "platform/sdl/strip_textures.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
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

}  // namespace

StripTextures::StripTextures(SDL_Renderer* renderer, const ArtManifest& art, std::vector<std::string> art_dirs)
    : renderer_(renderer), art_(art), dirs_(std::move(art_dirs)), slots_(art.strips().size()) {
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].frames.resize(size_t(std::max(1, art.strips()[i].frames)));
}

std::string StripTextures::file_of(const Strip& s, int frame) const {
  std::error_code ec;
  for (const std::string& dir : dirs_) {
    std::string path = dir + "/" + s.name + "/" + std::to_string(frame) + ".png";
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

void StripTextures::load(StripId strip, int index) {
  const Strip& s = art_.strip(strip);
  Slot& slot = slots_[size_t(strip)];
  Frame& f = slot.frames[size_t(index)];
  f.tried = true;
  auto say = [&](const std::string& what) {
    if (!slot.reported) std::cerr << "prayer-app: strip " << s.name << ": " << what << "\n";
    slot.reported = true;
  };
  std::string path = file_of(s, index);
  if (path.empty()) return say("no image for frame " + std::to_string(index) + "; drawn as nothing");
  // The size comes from the file's header, so that a picture of another
  // size (a huge one among them) is refused before it is decoded.
  auto size = png_size(path);
  if (!size) return say(path + " cannot be read (not a PNG file)");
  if (size->width != std::uint32_t(s.width) || size->height != std::uint32_t(s.height))
    return say(path + " is " + std::to_string(size->width) + " x " + std::to_string(size->height) + ", not " +
               std::to_string(s.width) + " x " + std::to_string(s.height) + "; drawn as nothing");
  SurfacePtr image(IMG_Load(path.c_str()));
  if (!image) return say(path + " cannot be read (" + SDL_GetError() + ")");
  f.texture.reset(SDL_CreateTextureFromSurface(renderer_, image.get()));
  if (!f.texture) return say(std::string("no texture (") + SDL_GetError() + ")");
  SDL_SetTextureBlendMode(f.texture.get(), SDL_BLENDMODE_BLEND);
  bytes_ += frame_bytes(s);
}

SDL_Texture* StripTextures::frame(StripId strip, int index) {
  if (strip < 0 || size_t(strip) >= slots_.size()) return nullptr;
  Slot& slot = slots_[size_t(strip)];
  index = wrap_frame(index, int(slot.frames.size()));
  Frame& f = slot.frames[size_t(index)];
  if (!f.tried) {
    const Strip& s = art_.strip(strip);
    if (frame_bytes(s) * slot.frames.size() <= kWholeStripBytes) {
      for (int i = 0; i < int(slot.frames.size()); ++i)
        if (!slot.frames[size_t(i)].tried) load(strip, i);
    } else {
      load(strip, index);
    }
  }
  f.last_drawn = now_;
  return f.texture.get();
}

void StripTextures::frame_done() {
  if (bytes_ > kBudgetBytes) {
    struct Old {
      std::uint64_t when;
      StripId strip;
      size_t frame;
    };
    std::vector<Old> old;
    for (size_t s = 0; s < slots_.size(); ++s)
      for (size_t i = 0; i < slots_[s].frames.size(); ++i) {
        const Frame& f = slots_[s].frames[i];
        if (f.texture && f.last_drawn < now_) old.push_back({f.last_drawn, StripId(s), i});
      }
    std::sort(old.begin(), old.end(), [](const Old& a, const Old& b) { return a.when < b.when; });
    for (const Old& o : old) {
      if (bytes_ <= kBudgetBytes) break;
      Frame& f = slots_[size_t(o.strip)].frames[o.frame];
      f.texture.reset();
      f.tried = false;
      bytes_ -= frame_bytes(art_.strip(o.strip));
    }
  }
  ++now_;
}

void StripTextures::set_art_dirs(std::vector<std::string> art_dirs) {
  if (art_dirs == dirs_) return;
  dirs_ = std::move(art_dirs);
  drop_all();
  for (Slot& slot : slots_) slot.reported = false;
}

void StripTextures::drop_all() {
  for (Slot& slot : slots_)
    for (Frame& f : slot.frames) {
      f.texture.reset();
      f.tried = false;
    }
  bytes_ = 0;
}

}  // namespace platform::sdl
