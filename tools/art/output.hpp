// Where the generated artwork goes and where an artist's file replaces it.
#pragma once

#include <string>

#include "art/manifest.hpp"

namespace art {

// <generated>/art/<strip>/<frame>.png
std::string generated_frame(const std::string& generated_dir, const std::string& strip, int frame);
// <source>/assets/art/<strip>/<frame>.png, used instead of the generated frame.
std::string artist_frame(const Art& art, const std::string& strip, int frame);

// Draws every frame of the strip into <generated>/art/<strip>/, replacing
// what was there. Fails if an artist's file for the strip has the wrong size.
void generate_strip(const Art& art, const StripRecipe& strip, const std::string& generated_dir);

// One PNG of every strip, frame by frame, each on the background of the
// theme it is shown in, with the strip's name above it.
void write_contact_sheet(const Art& art, const std::string& generated_dir, const std::string& out_png);

// The smallest box holding every pixel of the PNG inside `within` whose
// colour or alpha differs from the top-left pixel's (the frame's ground):
// what is drawn there. Empty (all zero) when nothing is.
Box ink_box(const std::string& png, const Box& within);

}  // namespace art
