// Draws a frame's display list (the canvas record of the frame) on the
// page's canvas.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/web/strip_images.hpp"

namespace platform::web {

class Renderer {
 public:
  // The size of the platform's own font (for text in no named font), in
  // logical pixels.
  static constexpr int kDefaultFontSize = 16;
  // The face for glyphs the named fonts lack and for text in no named font.
  static constexpr const char* kFallbackFontUrl = "fonts/DejaVuSans.ttf";

  explicit Renderer(const ArtManifest& art);

  // Draws the ops in order on a cleared canvas.
  void draw(const std::vector<DrawOp>& ops);

  long frames_drawn() const { return frames_drawn_; }

 private:
  void draw(const DrawOp& op);
  void draw(const SpriteDraw& s);
  void draw(const RectDraw& r);
  void draw(const TextDraw& t);
  int face_of(const std::string& font_name) const;

  const ArtManifest& art_;
  StripImages images_;
  int fallback_face_;
  long frames_drawn_ = 0;
};

}  // namespace platform::web
