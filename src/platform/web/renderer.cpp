/*
 * Turns a frame's list of draws into calls on the page's canvas. show() first builds the
 * platform's own overlay, then compares both lists with those last drawn and returns early if
 * nothing differs. Otherwise it draws the app's list and the overlay in order, since later draws
 * cover earlier ones, and remembers both for the next comparison. The manifest is kept by
 * reference and must outlive the renderer.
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
// A comparison with NaN is false, so this form rejects non-numbers as well as far points.
bool placeable(double x, double y) { return std::fabs(x) < kFarPixels && std::fabs(y) < kFarPixels; }

// The toast: a dark box around the text, above the banner band.
constexpr double kToastCentreY = 680;
constexpr double kToastPadding = 12;
constexpr double kToastMaxHalfWidth = 230;
constexpr Colour kToastBox = 0x202020;
constexpr double kToastBoxAlpha = 0.85;

// A font file named by the manifest, as the site serves it: fonts/<its name>.
std::string font_url(const std::string& file) { return "fonts/" + std::filesystem::path(file).filename().string(); }

}  // namespace

// A font's face number is its index in the manifest, and the fallback takes the number after the
// last. With three fonts the faces are 0 to 2 and the fallback is 3. face_of() relies on this
// numbering.
Renderer::Renderer(const ArtManifest& art)
    : art_(art),
      images_(art),
      fallback_face_(int(art.fonts().size())),
      test_banner_(art.strip_id("spr_Test_Banner")),
      test_full_screen_(art.strip_id("spr_Test_FullScreen")) {
  for (size_t i = 0; i < art.fonts().size(); ++i)
    web_face_add(int(i), font_url(art.fonts()[i].file).c_str(), art.fonts()[i].size);
  web_face_add(fallback_face_, kFallbackFontUrl, kDefaultFontSize);
}

int Renderer::face_of(const std::string& font_name) const {
  const Font* f = font_name.empty() ? nullptr : art_.font(font_name);
  // The subtraction gives the index only because the font found is an element of fonts().
  return f ? int(f - art_.fonts().data()) : fallback_face_;
}

void Renderer::add_test_ads(const TestModeAds::Look& look, int theme_frame) {
  if (look.banner && test_banner_ != kNoStrip)
    overlay_.emplace_back(SpriteDraw{test_banner_, theme_frame, look.banner_x, look.banner_y, 1.0});
  if (look.full_screen && test_full_screen_ != kNoStrip)
    overlay_.emplace_back(SpriteDraw{test_full_screen_, theme_frame, 0, 0, 1.0});
}

// The box is sized from the measured text. A text 100 wide and 16 high gives half_w = min(50 + 12,
// 230) = 62 and half_h = 8 + 6 = 14, so the box spans x 178 to 302 and y 666 to 694. The box goes
// in before the text so that it lies beneath it.
void Renderer::add_toast(const ToastMessages::Showing& toast) {
  double w = 0, h = 0;
  const std::string text(toast.text);
  web_text_size(fallback_face_, text.c_str(), &w, &h);
  double half_w = std::min(w / 2 + kToastPadding, kToastMaxHalfWidth), half_h = h / 2 + kToastPadding / 2;
  overlay_.emplace_back(RectDraw{240 - half_w, kToastCentreY - half_h, 240 + half_w, kToastCentreY + half_h, kToastBox,
                                 kToastBoxAlpha * toast.opacity});
  overlay_.emplace_back(
      TextDraw{"", text, 240, kToastCentreY, kWhite, toast.opacity, HAlign::centre, VAlign::middle});
}

bool Renderer::show(const std::vector<DrawOp>& app_draws, const TestModeAds::Look& ads, int theme_frame,
                    const std::optional<ToastMessages::Showing>& toast, bool repaint) {
  overlay_.clear();
  add_test_ads(ads, theme_frame);
  if (toast) add_toast(*toast);
  // Until something has been drawn the remembered lists are empty, so an empty first frame would
  // look unchanged without shown_any_.
  if (shown_any_ && !repaint && app_draws == shown_app_ && overlay_ == shown_overlay_) return false;

  web_draw_begin();
  for (const DrawOp& op : app_draws) draw(op);
  for (const DrawOp& op : overlay_) draw(op);
  web_frame_drawn(web_draw_end());
  shown_app_ = app_draws;
  // Swapping keeps the memory of both lists for reuse; the old overlay is cleared at the next
  // show().
  std::swap(overlay_, shown_overlay_);
  shown_any_ = true;
  ++frames_drawn_;
  return true;
}

void Renderer::draw(const DrawOp& op) {
  std::visit([this](const auto& d) { draw(d); }, op);
}

void Renderer::draw(const SpriteDraw& s) {
  if (!placeable(s.x, s.y) || !(s.alpha > 0) || s.strip == kNoStrip) return;
  int image = images_.image(s.strip, s.frame);
  // A negative number means the strip has no image.
  if (image < 0) return;
  const Strip& strip = art_.strip(s.strip);
  web_draw_image(image, s.x - strip.origin_x, s.y - strip.origin_y, strip.width, strip.height, std::min(s.alpha, 1.0));
}

void Renderer::draw(const RectDraw& r) {
  if (!placeable(r.x1, r.y1) || !placeable(r.x2, r.y2) || !(r.alpha > 0)) return;
  // The corners may come in either order; the page gets the upper left one and a size that is not
  // negative.
  web_fill_rect(std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::fabs(r.x2 - r.x1), std::fabs(r.y2 - r.y1), r.colour,
                std::min(r.alpha, 1.0));
}

void Renderer::draw(const TextDraw& t) {
  if (!std::isfinite(t.x) || !std::isfinite(t.y) || t.text.empty() || !(t.alpha > 0)) return;
  web_draw_text(face_of(t.font), t.text.c_str(), t.x, t.y, t.colour, std::min(t.alpha, 1.0), int(t.halign),
                int(t.valign));
}

}  // namespace platform::web
