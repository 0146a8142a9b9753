// The canvas: the current drawing state and the frame's draws, recorded in
// order. The headless platform hands the record to the trace; the windowed
// platform renders it at the end of each frame, so both see the same draws.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/art.hpp"

namespace platform {

// Colours are 24-bit values with blue in the top byte and red in the low byte.
using Colour = std::uint32_t;
inline constexpr Colour kWhite = 16777215;
inline constexpr Colour kGrey = 8421504;
inline constexpr Colour kBlack = 0;

enum class HAlign { left, centre, right };
enum class VAlign { top, middle, bottom };

const char* name_of(HAlign a);
const char* name_of(VAlign a);

// The mix of two colours by an amount from 0 (all a) to 1 (all b), per channel.
Colour merge_colour(Colour a, Colour b, double amount);

struct DrawState {
  std::string font = {};  // empty: the platform's default font
  Colour colour = kBlack;
  double alpha = 1.0;
  HAlign halign = HAlign::left;
  VAlign valign = VAlign::top;
};

struct SpriteDraw {
  StripId strip;
  int frame;  // as asked; wrapped when rendered
  double x, y;
  double alpha;
  bool operator==(const SpriteDraw&) const = default;
};

struct TextDraw {
  std::string font;
  std::string text;  // UTF-8, in drawing order (left to right)
  double x, y;
  Colour colour;
  double alpha;
  HAlign halign;
  VAlign valign;
  bool operator==(const TextDraw&) const = default;
};

struct RectDraw {
  double x1, y1, x2, y2;
  Colour colour;
  double alpha;
  bool operator==(const RectDraw&) const = default;
};

using DrawOp = std::variant<SpriteDraw, TextDraw, RectDraw>;

class Canvas {
 public:
  explicit Canvas(const ArtManifest& art) : art_(art) {}

  const ArtManifest& art() const { return art_; }

  // Drawing state: stays until changed.
  DrawState& state() { return state_; }
  const DrawState& state() const { return state_; }
  void reset_state() { state_ = DrawState{}; }

  void sprite(StripId strip, int frame, double x, double y);
  void text(double x, double y, std::string utf8);
  void rect(double x1, double y1, double x2, double y2);

  int strip_width(StripId s) const { return s == kNoStrip ? 0 : art_.strip(s).width; }
  int strip_height(StripId s) const { return s == kNoStrip ? 0 : art_.strip(s).height; }

  // The draws of the frame under way (or of the last frame, once it ended).
  void begin_frame() { ops_.clear(); }
  const std::vector<DrawOp>& ops() const { return ops_; }

 private:
  const ArtManifest& art_;
  DrawState state_;
  std::vector<DrawOp> ops_;
};

}  // namespace platform
