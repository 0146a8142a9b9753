// The strips' frames as images of the page, fetched when first drawn. The
// site holds one PNG per frame, art/<strip>/<frame>.png (an artist's file in
// place of the generated one where there is one). A small strip asks for
// all its frames on its first draw, so an animation does not wait for each
// frame in turn; a large one asks for each frame on the first draw of that
// frame, so a book of page images costs only the pages shown. The page
// keeps the images; a frame drawn before its image has arrived draws
// nothing, and the canvas is drawn again when it arrives.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/art.hpp"

namespace platform::web {

class StripImages {
 public:
  // Strips up to this size (all frames, RGBA) are fetched whole on first draw.
  static constexpr std::size_t kWholeStripBytes = 4u << 20;

  explicit StripImages(const ArtManifest& art);

  // The page's number for the image of a frame (wrapped into the strip),
  // asked for the first time it is wanted; -1 for no strip.
  int image(StripId strip, int frame);

 private:
  void ask(StripId strip, int frame);

  const ArtManifest& art_;
  std::vector<int> first_;  // the image number of each strip's frame 0
  std::vector<bool> asked_;
};

}  // namespace platform::web
