// The strips' frames as textures. The artwork is one PNG per frame, looked
// for in the art folders in order, frame by frame: a content pack's picture
// wins over an artist's file in <assets>/art/<strip>/<frame>.png, which
// wins over the generated one. Only the frames drawn (or fetched ahead) are
// decoded, on the decoder's thread; the textures are made from them on the
// frame loop's. A frame still being decoded draws as nothing, and the
// frame is drawn again once it has come. Frames not used for a while are
// let go once the frames pass their budget.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/art.hpp"
#include "platform/sdl/frame_decoder.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform::sdl {

class StripTextures {
 public:
  // The frames asked for and those with textures stay within this; a frame
  // drawn may pass it for as long as it is drawn.
  static constexpr std::size_t kBudgetBytes = 12u << 20;
  // A frame fetched ahead may push out only frames neither drawn nor
  // fetched ahead in this many drawn frames, so two sets of frames that
  // do not fit together never push each other out in turn.
  static constexpr std::uint64_t kSpareAfter = 60;

  StripTextures(SDL_Renderer* renderer, const ArtManifest& art, FrameDecoder& decoder);

  // The texture of a frame (wrapped), or nullptr while it is being decoded
  // (a draw asks for it) or when its file is missing or unreadable; that
  // is said once per strip on standard error.
  SDL_Texture* frame(StripId strip, int frame);
  // Asks for a frame about to be drawn.
  void want(StripId strip, int frame);
  // Asks for a frame ahead of its first draw, when the budget has room for
  // it or can make room by letting frames long unused go.
  void fetch_ahead(StripId strip, int frame);
  // Makes the textures of the frames decoded meanwhile. True when a draw
  // found one of them missing: the frame should be drawn again.
  bool take_decoded();
  // Waits for every frame asked for and makes their textures.
  void finish();
  // Called after each frame drawn: lets the frames it left out go, least
  // recently used first, while the budget is passed.
  void frame_done();
  // Forgets every texture (the renderer lost them); they load again.
  void drop_all();
  // Looks in these folders from now on (content packs came or went); when
  // they differ, every frame loads again from its new file on its next draw.
  void set_art_dirs(std::vector<std::string> art_dirs);

  // The bytes of the frames asked for and of the textures.
  std::size_t bytes() const { return bytes_; }

 private:
  enum class State : std::uint8_t { none, asked, ready, failed };
  struct Frame {
    TexturePtr texture;
    State state = State::none;
    bool missed = false;        // a draw found it still being decoded
    std::uint64_t last_used = 0;  // the drawn frame that last drew it or fetched it ahead
  };
  struct Slot {
    std::vector<Frame> frames;
    bool reported = false;
  };

  Frame* find(StripId strip, int& frame);
  void ask(StripId strip, int frame, Frame& f, bool urgent);
  bool make_texture(FrameDecoder::Decoded& d);
  std::size_t frame_bytes(StripId strip) const;
  // Lets textures used before `used_before` go, least recently used first,
  // until `more` bytes fit in the budget; whether they do.
  bool make_room(std::size_t more, std::uint64_t used_before);

  SDL_Renderer* renderer_;
  const ArtManifest& art_;
  FrameDecoder& decoder_;
  std::vector<Slot> slots_;
  std::size_t bytes_ = 0;
  std::uint64_t now_ = kSpareAfter + 1;  // frames drawn so far, for recency
  struct Old {
    std::uint64_t when;
    StripId strip;
    size_t frame;
  };
  std::vector<Old> old_;  // kept between frames to spare its allocation
};

}  // namespace platform::sdl
