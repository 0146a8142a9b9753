// Draws a frame's display list (the canvas's record of the frame) on the
// window. Coordinates are logical pixels of the 480 x 800 screen; SDL
// scales them to the window with letterboxing.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/sdl/strip_textures.hpp"
#include "platform/sdl/text_renderer.hpp"

namespace platform::sdl {

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, const ArtManifest& art, FrameDecoder& decoder, std::vector<std::string> art_dirs);

  // Clears the window and draws the ops in order.
  void draw(const std::vector<DrawOp>& ops);
  // Waits until every picture the ops draw is decoded, so that drawing
  // them leaves none out (the first frame, a screenshot's).
  void finish(const std::vector<DrawOp>& ops);
  // After each frame that was drawn: texture housekeeping (what a drawn
  // frame left out is what may go); follows the window's scale.
  void frame_done();
  // Renders glyphs ahead for about this long; false once all are done.
  bool warm_up(std::chrono::microseconds budget) { return text_.warm_up(budget); }
  // The renderer lost its textures; they load again when next drawn.
  void drop_all();

  const StripTextures& strips() const { return strips_; }
  StripTextures& strips() { return strips_; }

 private:
  void draw(const SpriteDraw& s);
  void draw(const RectDraw& r);
  // Where a sprite goes on the screen; false when it draws nothing there.
  bool place(const SpriteDraw& s, SDL_FRect& dst) const;

  SDL_Renderer* renderer_;
  const ArtManifest& art_;
  StripTextures strips_;
  TextRenderer text_;
};

}  // namespace platform::sdl
