/*
 * Turns a display list into canvas calls, op by op, between web_draw_begin and web_draw_end. The
 * constructor registers the fonts under the numbers that text ops later use, and sprites get their
 * image numbers from images_. Ops that are fully transparent or badly placed are dropped before
 * they reach the page.
 */
#include "platform/web/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <type_traits>

#include "platform/web/browser_calls.hpp"

namespace platform::web {
namespace {

// Draws far off the screen or at non-numbers are skipped.
constexpr double kFarPixels = 1e6;
// A NaN compares false, so it is turned away together with the infinities.
bool placeable(double x, double y) { return std::fabs(x) < kFarPixels && std::fabs(y) < kFarPixels; }

// A font file named by the manifest, as the site serves it: fonts/<its name>.
std::string font_url(const std::string& file) { return "fonts/" + std::filesystem::path(file).filename().string(); }

}  // namespace

Renderer::Renderer(const ArtManifest& art)
    : art_(art),
      images_(art),
      fallback_face_(int(art.fonts().size())) {
  // A face's number is its font's index, and the fallback takes the next one: with 3 fonts the
  // faces are 0 to 2 and the fallback is 3.
  for (size_t i = 0; i < art.fonts().size(); ++i)
    web_face_add(int(i), font_url(art.fonts()[i].file).c_str(), art.fonts()[i].size);
  web_face_add(fallback_face_, kFallbackFontUrl, kDefaultFontSize);
}

int Renderer::face_of(const std::string& font_name) const {
  const Font* f = font_name.empty() ? nullptr : art_.font(font_name);
  // The pointer difference is the index used at registration; this needs art_.font to return an
  // element of the fonts() array itself.
  return f ? int(f - art_.fonts().data()) : fallback_face_;
}

void Renderer::draw(const std::vector<DrawOp>& ops) {
  web_draw_begin();
  for (const DrawOp& op : ops) draw(op);
  web_frame_drawn(web_draw_end());
  ++frames_drawn_;
}

void Renderer::draw(const DrawOp& op) {
  std::visit([this](const auto& d) { draw(d); }, op);
}

void Renderer::draw(const SpriteDraw& s) {
  // Written as !(alpha > 0) so that a NaN alpha is skipped too; alpha <= 0 would let it through.
  if (!placeable(s.x, s.y) || !(s.alpha > 0) || s.strip == kNoStrip) return;
  int image = images_.image(s.strip, s.frame);
  if (image < 0) return;
  const Strip& strip = art_.strip(s.strip);
  // The op's point is where the strip's origin lands: with x 100 and origin_x 16 the image starts
  // at 84.
  web_draw_image(image, s.x - strip.origin_x, s.y - strip.origin_y, strip.width, strip.height, std::min(s.alpha, 1.0));
}

void Renderer::draw(const RectDraw& r) {
  if (!placeable(r.x1, r.y1) || !placeable(r.x2, r.y2) || !(r.alpha > 0)) return;
  // The corners may come in either order: x1 = 50 and x2 = 20 give a left edge of 20 and a width
  // of 30.
  web_fill_rect(std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::fabs(r.x2 - r.x1), std::fabs(r.y2 - r.y1), r.colour,
                std::min(r.alpha, 1.0));
}

void Renderer::draw(const TextDraw& t) {
  if (!std::isfinite(t.x) || !std::isfinite(t.y) || t.text.empty() || !(t.alpha > 0)) return;
  web_draw_text(face_of(t.font), t.text.c_str(), t.x, t.y, t.colour, std::min(t.alpha, 1.0), int(t.halign),
                int(t.valign));
}

}  // namespace platform::web
