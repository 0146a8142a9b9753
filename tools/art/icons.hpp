// Simple vector icons, drawn in one colour into a square of the given size
// centred on (x, y).
#pragma once

#include <cairo.h>

#include <string>

#include "art/paint.hpp"

namespace art {

// Names: menu, back, close, play, pause, next, previous, prayer, ablution,
// quran, settings, about, empty; chevron-left, chevron-down. Fails on any
// other name.
void draw_icon(cairo_t* cr, const std::string& name, double x, double y, double size, const Rgba& colour);

// The two player artworks: a lantern whose glow breathes over the frames,
// and a Quran on its stand under slowly turning rays; phase runs 0 to 1.
void draw_lantern(cairo_t* cr, double x, double y, double size, double phase, const Rgba& body, const Rgba& glow);
void draw_book_stand(cairo_t* cr, double x, double y, double size, double phase, const Rgba& body, const Rgba& glow);

}  // namespace art
