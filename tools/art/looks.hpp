// The looks: one drawing function per kind of strip, chosen by the
// manifest entry's "look" key. Each draws one frame of its strip.
#pragma once

#include <cairo.h>

#include <string>

#include "art/manifest.hpp"
#include "art/paint.hpp"

namespace art {

struct Frame {
  const Art& art;
  const StripRecipe& strip;
  int index;
  const Palette& pal;
  cairo_t* cr;

  double w() const { return strip.width; }
  double h() const { return strip.height; }
  Box box() const { return {0, 0, w(), h()}; }
  // The interface face at a size, in a colour of the palette.
  TextStyle ui(double size, const std::string& colour, bool bold = true) const;
};

// Button strips: 0 idle, 1 never shown (drawn as idle), 2 pressed, 3 current.
enum class State { idle, pressed, current };
State state_of(int frame);

using Look = void (*)(const Frame&);

// The look of that name, or nullptr.
Look find_look(const std::string& name);

// Looks kept in their own files.
void draw_page(const Frame& f);         // teaching pages from assets/content
void draw_quran_page(const Frame& f);   // Quran pages from assets/quran
void draw_surah_table(const Frame& f);  // the app's surahs, a row each, from the Quran extract

}  // namespace art
