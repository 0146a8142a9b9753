/*
 * Turns a display list into SDL calls: sprites go through the strip textures, text through the
 * text renderer, and rectangles straight to SDL. Both drawing and waiting for pictures ask `place`
 * which sprites show, so the two agree on what must be decoded. After a drawn frame, `frame_done`
 * ages both caches and passes on the window's scale.
 */
#include "platform/sdl/renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/screen.hpp"

namespace platform::sdl {
namespace {

// Draws far off the screen or at non-numbers are skipped.
constexpr double kFarPixels = 1e6;
// Comparisons with NaN are false, so NaN fails here along with infinities.
bool placeable(double x, double y) { return std::fabs(x) < kFarPixels && std::fabs(y) < kFarPixels; }


}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, const ArtManifest& art, FrameDecoder& decoder,
                   std::vector<std::string> art_dirs)
    : renderer_(renderer),
      art_(art),
      strips_(renderer, art, decoder),
      text_(renderer, art) {
  strips_.set_art_dirs(std::move(art_dirs));
}

void Renderer::draw(const std::vector<DrawOp>& ops) {
  // Set on every frame because rectangle draws leave their own colour in the renderer.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const DrawOp& op : ops) {
    if (auto s = std::get_if<SpriteDraw>(&op))
      draw(*s);
    else if (auto t = std::get_if<TextDraw>(&op))
      text_.draw(*t);
    else
      draw(std::get<RectDraw>(op));
  }
}

void Renderer::finish(const std::vector<DrawOp>& ops) {
  // Frames fetched ahead and decoded meanwhile (before the window opened,
  // the first screen's) are taken first, so that none is decoded twice.
  strips_.take_decoded();
  auto want = [&](const SpriteDraw& s) {
    SDL_FRect dst;
    if (place(s, dst)) strips_.want(s.strip, s.frame);
  };
  for (const DrawOp& op : ops)
    if (auto s = std::get_if<SpriteDraw>(&op)) want(*s);
  strips_.finish();
}

bool Renderer::place(const SpriteDraw& s, SDL_FRect& dst) const {
  // Written as `!(alpha > 0)` so that a NaN alpha is refused too.
  if (!placeable(s.x, s.y) || !(s.alpha > 0) || s.strip == kNoStrip) return false;
  const Strip& strip = art_.strip(s.strip);
  // The origin is the point of the picture that lands on x, y: at x 100 with origin 20 and width
  // 50 it covers 80 to 130.
  dst = {float(s.x - strip.origin_x), float(s.y - strip.origin_y), float(strip.width), float(strip.height)};
  // Wholly off the screen: nothing to draw, nothing to decode.
  return dst.x < kScreenWidth && dst.y < kScreenHeight && dst.x + dst.w > 0 && dst.y + dst.h > 0;
}

void Renderer::draw(const SpriteDraw& s) {
  SDL_FRect dst;
  if (!place(s, dst)) return;
  SDL_Texture* texture = strips_.frame(s.strip, s.frame);
  if (!texture) return;
  SDL_SetTextureAlphaMod(texture, to_sdl(0, s.alpha).a);
  // A picture without transparency is copied without blending, unless it
  // is drawn see-through.
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  // An opaque draw skips the query, so `mode` stays BLEND and the texture's own mode is left
  // alone.
  if (s.alpha < 1) SDL_GetTextureBlendMode(texture, &mode);
  bool see_through = mode == SDL_BLENDMODE_NONE;
  if (see_through) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
  // The texture is shared by later draws, so its unblended mode is put back.
  if (see_through) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
}

void Renderer::draw(const RectDraw& r) {
  if (!placeable(r.x1, r.y1) || !placeable(r.x2, r.y2) || !(r.alpha > 0)) return;
  SDL_Color c = to_sdl(r.colour, r.alpha);
  // Corners may come in either order: x 300 and 100 give left 100, width 200.
  SDL_FRect rect{float(std::min(r.x1, r.x2)), float(std::min(r.y1, r.y2)), float(std::fabs(r.x2 - r.x1)),
                 float(std::fabs(r.y2 - r.y1))};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer_, &rect);
}

void Renderer::frame_done() {
  strips_.frame_done();
  text_.frame_done();
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  // A change of scale empties the text cache, so it is applied after the frame's draws.
  text_.set_scale(std::min(sx, sy));
}

void Renderer::drop_all() {
  strips_.drop_all();
  text_.drop_all();
}

}  // namespace platform::sdl
