// Draws a frame on the page's canvas: the app's draws (the canvas record of
// the frame), then the test-mode advertisements and the message toast over
// them, in the window's look. A frame is drawn only when it differs from
// the one the canvas shows, or when the canvas asks for it (it was resized,
// or an image or a font it waited for has arrived): a resting screen costs
// no drawing at all, while the logic still runs every frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/test_ads.hpp"
#include "platform/toast.hpp"
#include "platform/web/strip_images.hpp"

namespace platform::web {

class Renderer {
 public:
  // The size of the platform's own font (for text in no named font, and
  // the toast), in logical pixels.
  static constexpr int kDefaultFontSize = 16;
  // The face for glyphs the named fonts lack and for text in no named font.
  static constexpr const char* kFallbackFontUrl = "fonts/DejaVuSans.ttf";

  explicit Renderer(const ArtManifest& art);

  // The frame: the app's draws, what the advertising service shows (in the
  // frame of the app's theme), and the toast, if any. Draws it when needed;
  // returns whether it did.
  bool show(const std::vector<DrawOp>& app_draws, const TestModeAds::Look& ads, int theme_frame,
            const std::optional<ToastMessages::Showing>& toast, bool repaint);

  long frames_drawn() const { return frames_drawn_; }

 private:
  void add_test_ads(const TestModeAds::Look& look, int theme_frame);
  void add_toast(const ToastMessages::Showing& toast);
  void draw(const DrawOp& op);
  void draw(const SpriteDraw& s);
  void draw(const RectDraw& r);
  void draw(const TextDraw& t);
  int face_of(const std::string& font_name) const;

  const ArtManifest& art_;
  StripImages images_;
  int fallback_face_;
  StripId test_banner_, test_full_screen_;
  // What the canvas shows: the app's draws, and the platform's over them.
  std::vector<DrawOp> shown_app_, shown_overlay_;
  std::vector<DrawOp> overlay_;  // the platform's draws of the frame being made
  bool shown_any_ = false;
  long frames_drawn_ = 0;
};

}  // namespace platform::web
