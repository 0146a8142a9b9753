// The strips' frames as textures, made when first drawn. The artwork is one
// PNG per frame, looked for in the art folders in order, frame by frame: a
// content pack's picture wins over an artist's file in
// <assets>/art/<strip>/<frame>.png, which wins over the generated one. A
// file whose header gives another size than the manifest's is refused
// without being decoded. A small strip loads all its frames on its first
// draw; a large one loads each frame on the first draw of that frame, so a
// book of page images costs only the pages shown. Frames not drawn for a
// while are let go once the textures pass their budget.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/art.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform::sdl {

class StripTextures {
 public:
  // Strips up to this size (all frames, RGBA) load whole on first draw.
  static constexpr std::size_t kWholeStripBytes = 4u << 20;
  // Above this, frames not drawn in the current frame are let go, least
  // recently drawn first.
  static constexpr std::size_t kBudgetBytes = 96u << 20;

  StripTextures(SDL_Renderer* renderer, const ArtManifest& art, std::vector<std::string> art_dirs);

  // The texture of a frame (already wrapped), or nullptr when its file is
  // missing or unreadable; that is said once per strip on standard error.
  SDL_Texture* frame(StripId strip, int frame);
  // Called after each frame's draws: keeps the textures within budget.
  void frame_done();
  // Forgets every texture (the renderer lost them); they load again.
  void drop_all();
  // Looks in these folders from now on (content packs came or went); when
  // they differ, every frame loads again from its new file on its next draw.
  void set_art_dirs(std::vector<std::string> art_dirs);

  std::size_t bytes() const { return bytes_; }

 private:
  struct Frame {
    TexturePtr texture;
    bool tried = false;  // loaded, or found missing
    std::uint64_t last_drawn = 0;
  };
  struct Slot {
    std::vector<Frame> frames;
    bool reported = false;
  };

  void load(StripId strip, int frame);
  std::string file_of(const Strip& s, int frame) const;
  std::size_t frame_bytes(const Strip& s) const { return std::size_t(s.width) * std::size_t(s.height) * 4; }

  SDL_Renderer* renderer_;
  const ArtManifest& art_;
  std::vector<std::string> dirs_;
  std::vector<Slot> slots_;
  std::size_t bytes_ = 0;
  std::uint64_t now_ = 1;  // frames drawn so far, for recency
};

}  // namespace platform::sdl
