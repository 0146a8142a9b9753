#include "platform/sdl/strip_textures.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace platform::sdl {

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
  SurfacePtr image(IMG_Load(path.c_str()));
  if (!image) return say(path + " cannot be read (" + SDL_GetError() + ")");
  // A replacement of another size is stretched to the manifest's, so that
  // positions and hit boxes stay as the app expects.
  if (image->w != s.width || image->h != s.height)
    say(path + " is " + std::to_string(image->w) + " x " + std::to_string(image->h) + ", not " +
        std::to_string(s.width) + " x " + std::to_string(s.height));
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
