// The prayer's positions as small faceless figures in a long robe, seen
// from the side and facing right (towards the qibla), so that the near
// side is the figure's right: its right hand over the left in standing,
// its right foot upright and its right index finger in the sitting.
#pragma once

#include <cairo.h>

#include <string>

#include "art/manifest.hpp"

namespace art {

enum class Position { standing, takbir, bowing, rising, prostration, sitting, tashahhud, salam };

// The position named in the teaching pages' markup ("standing", "takbir",
// "bowing", "rising", "prostration", "sitting", "tashahhud", "salam");
// fails naming the unknown word.
Position position_named(const std::string& name);

// A figure drawn at a scale (pixels per figure unit; a figure standing is
// 100 units tall) in the palette's figure colours, ready to be placed.
class Figure {
 public:
  Figure(Position p, const Palette& pal, double scale);
  ~Figure();
  Figure(const Figure&) = delete;
  Figure& operator=(const Figure&) = delete;
  double width() const { return ink_.w(); }
  double height() const { return ink_.h(); }  // from the floor up
  double mat_height() const;                   // the mat's, below the floor
  // Draws the figure with its floor at y and its ink centred on x, on a
  // mat as wide as mat_width (at least the figure's own width).
  void draw(cairo_t* cr, double x, double floor, double mat_width) const;

 private:
  cairo_surface_t* picture_ = nullptr;  // a recording, its floor at y 0
  Box ink_;
  Rgba mat_;
  double scale_;
};

// The eight figures large, in the prayer's order from right to left, on
// the light theme and below on the dark one, each with its markup name:
// for looking them over.
void write_positions_sheet(const Art& art, const std::string& out_png);

}  // namespace art
