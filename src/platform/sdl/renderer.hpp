// Draws a frame's display list (the canvas's record of the frame) on the
// window, and the message toast over it. Coordinates are logical pixels of
// the 480 x 800 screen; SDL scales them to the window with letterboxing.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/sdl/strip_textures.hpp"
#include "platform/sdl/text_renderer.hpp"

namespace platform::sdl {

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, const ArtManifest& art, std::vector<std::string> art_dirs);

  // Clears the window and draws the ops in order.
  void draw(const std::vector<DrawOp>& ops);
  // A short message in a box near the bottom of the screen, at an opacity.
  void draw_toast(const std::string& text, double opacity);
  // After each frame: texture housekeeping; follows the window's scale.
  void frame_done();
  // The renderer lost its textures; they load again when next drawn.
  void drop_all();

  const StripTextures& strips() const { return strips_; }

 private:
  void draw(const SpriteDraw& s);
  void draw(const RectDraw& r);

  SDL_Renderer* renderer_;
  const ArtManifest& art_;
  StripTextures strips_;
  TextRenderer text_;
};

}  // namespace platform::sdl
