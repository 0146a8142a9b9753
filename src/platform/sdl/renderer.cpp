/*
 * Turns a frame's list of sprites, texts and rectangles into SDL draw calls, in list order, so
 * later ones cover earlier ones. place() decides whether and where a sprite shows, and both draw()
 * and finish() ask it, so the pictures waited for are those that will be drawn. The test
 * advertisements and the toast are separate calls, made after draw(), which clears the screen.
 * frame_done() belongs after the drawn frame, as it tidies the textures and takes over the
 * window's scale.
 */
#include "platform/sdl/renderer.hpp"

#include <algorithm>
#include <cmath>

namespace platform::sdl {
namespace {

// Draws far off the screen or at non-numbers are skipped.
constexpr double kFarPixels = 1e6;
// A NaN fails both comparisons, so it is refused too.
bool placeable(double x, double y) { return std::fabs(x) < kFarPixels && std::fabs(y) < kFarPixels; }

constexpr float kScreenWidth = 480, kScreenHeight = 800;

// The toast: a dark box around the text, above the banner band.
constexpr double kToastCentreY = 680;
constexpr double kToastPadding = 12;
constexpr Colour kToastBox = 0x202020;
constexpr double kToastBoxAlpha = 0.85;

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, const ArtManifest& art, FrameDecoder& decoder,
                   std::vector<std::string> art_dirs)
    : renderer_(renderer),
      art_(art),
      strips_(renderer, art, decoder),
      text_(renderer, art),
      test_banner_(art.strip_id("spr_Test_Banner")),
      test_full_screen_(art.strip_id("spr_Test_FullScreen")) {
  strips_.set_art_dirs(std::move(art_dirs));
}

Renderer::AdSprites Renderer::ad_sprites(const TestModeAds::Look& look, int theme_frame) const {
  AdSprites ads;
  // The banner comes first, so that a full-screen advertisement covers it.
  if (look.banner) ads.sprites[ads.count++] = SpriteDraw{test_banner_, theme_frame, look.banner_x, look.banner_y, 1.0};
  if (look.full_screen) ads.sprites[ads.count++] = SpriteDraw{test_full_screen_, theme_frame, 0, 0, 1.0};
  return ads;
}

void Renderer::draw_test_ads(const TestModeAds::Look& look, int theme_frame) {
  AdSprites ads = ad_sprites(look, theme_frame);
  for (int i = 0; i < ads.count; ++i) draw(ads.sprites[i]);
}

void Renderer::draw(const std::vector<DrawOp>& ops) {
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

void Renderer::finish(const std::vector<DrawOp>& ops, const TestModeAds::Look& look, int theme_frame) {
  // Frames fetched ahead and decoded meanwhile (before the window opened,
  // the first screen's) are taken first, so that none is decoded twice.
  strips_.take_decoded();
  auto want = [&](const SpriteDraw& s) {
    SDL_FRect dst;
    if (place(s, dst)) strips_.want(s.strip, s.frame);
  };
  for (const DrawOp& op : ops)
    if (auto s = std::get_if<SpriteDraw>(&op)) want(*s);
  AdSprites ads = ad_sprites(look, theme_frame);
  for (int i = 0; i < ads.count; ++i) want(ads.sprites[i]);
  strips_.finish();
}

bool Renderer::place(const SpriteDraw& s, SDL_FRect& dst) const {
  // Written as !(alpha > 0) so that a NaN is refused along with zero.
  if (!placeable(s.x, s.y) || !(s.alpha > 0) || s.strip == kNoStrip) return false;
  const Strip& strip = art_.strip(s.strip);
  // The origin is the point of the picture that lands on x, y: at x 100 with origin 20 and width
  // 50, it covers 80 to 130.
  dst = {float(s.x - strip.origin_x), float(s.y - strip.origin_y), float(strip.width), float(strip.height)};
  // Wholly off the screen: nothing to draw, nothing to decode.
  return dst.x < kScreenWidth && dst.y < kScreenHeight && dst.x + dst.w > 0 && dst.y + dst.h > 0;
}

void Renderer::draw(const SpriteDraw& s) {
  SDL_FRect dst;
  if (!place(s, dst)) return;
  SDL_Texture* texture = strips_.frame(s.strip, s.frame);
  // A frame without a texture is left out of this drawing; finish() beforehand is what prevents
  // that.
  if (!texture) return;
  // Set at each draw, because the texture keeps the opacity of its last one.
  SDL_SetTextureAlphaMod(texture, to_sdl(0, s.alpha).a);
  // A picture without transparency is copied without blending, unless it
  // is drawn see-through.
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  // Asked only for a see-through draw; otherwise mode keeps its starting value and the texture's
  // own blending is left alone.
  if (s.alpha < 1) SDL_GetTextureBlendMode(texture, &mode);
  bool see_through = mode == SDL_BLENDMODE_NONE;
  if (see_through) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
  // Put back, so that later opaque draws of this texture are copied without blending again.
  if (see_through) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
}

void Renderer::draw(const RectDraw& r) {
  if (!placeable(r.x1, r.y1) || !placeable(r.x2, r.y2) || !(r.alpha > 0)) return;
  SDL_Color c = to_sdl(r.colour, r.alpha);
  // The corners may come in either order: x1 300 and x2 100 give a left edge of 100 and a width of
  // 200.
  SDL_FRect rect{float(std::min(r.x1, r.x2)), float(std::min(r.y1, r.y2)), float(std::fabs(r.x2 - r.x1)),
                 float(std::fabs(r.y2 - r.y1))};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer_, &rect);
}

void Renderer::draw_toast(std::string_view shown, double opacity) {
  std::string text(shown);
  auto [w, h] = text_.size_of("", text);
  // The cap keeps the box 10 pixels from either side of the 480-wide screen. A text 200 wide gives
  // a half width of 112, so the box spans 128 to 352; one 500 wide would give 262 and is held to
  // 230.
  double half_w = std::min(w / 2 + kToastPadding, 230.0), half_h = h / 2 + kToastPadding / 2;
  draw(RectDraw{240 - half_w, kToastCentreY - half_h, 240 + half_w, kToastCentreY + half_h, kToastBox,
                kToastBoxAlpha * opacity});
  text_.draw(TextDraw{"", text, 240, kToastCentreY, kWhite, opacity, HAlign::centre, VAlign::middle});
}

void Renderer::frame_done() {
  strips_.frame_done();
  text_.frame_done();
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  // Read anew after each frame, so text follows a resized window; the smaller factor counts if the
  // two differ.
  text_.set_scale(std::min(sx, sy));
}

void Renderer::drop_all() {
  strips_.drop_all();
  text_.drop_all();
}

}  // namespace platform::sdl
