/*
 * Turns each drawing call into a record at the end of the frame's list. The record copies the
 * drawing state of that moment, so a later change of state leaves earlier draws as they were.
 */
#include "platform/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

const char* name_of(HAlign a) {
  switch (a) {
    case HAlign::left:
      return "left";
    case HAlign::centre:
      return "center";
    case HAlign::right:
      return "right";
  }
  return "left";
}

const char* name_of(VAlign a) {
  switch (a) {
    case VAlign::top:
      return "top";
    case VAlign::middle:
      return "middle";
    case VAlign::bottom:
      return "bottom";
  }
  return "top";
}

Colour merge_colour(Colour a, Colour b, double amount) {
  if (!(amount >= 0)) amount = 0;  // NaN too
  amount = std::min(amount, 1.0);
  Colour out = 0;
  // Shifts 0, 8 and 16 cover the three channels; anything above bit 23 in either input is dropped.
  for (int shift = 0; shift <= 16; shift += 8) {
    double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    // Halfway from 0 to 255 is 127.5, stored as 127.
    auto c = static_cast<Colour>(ca + (cb - ca) * amount);  // channels are truncated
    out |= (c & 0xFF) << shift;
  }
  return out;
}

void Canvas::sprite(StripId strip, int frame, double x, double y) {
  // A missing strip leaves no record at all.
  if (strip == kNoStrip) return;
  ops_.emplace_back(SpriteDraw{strip, frame, x, y, state_.alpha});
}

void Canvas::text(double x, double y, std::string utf8) {
  ops_.emplace_back(
      TextDraw{state_.font, std::move(utf8), x, y, state_.colour, state_.alpha, state_.halign, state_.valign});
}

void Canvas::rect(double x1, double y1, double x2, double y2) {
  ops_.emplace_back(RectDraw{x1, y1, x2, y2, state_.colour, state_.alpha});
}

}  // namespace platform
