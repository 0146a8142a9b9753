/*
 * Gives each frame of each strip one image number in a single flat range and asks the page for an
 * image at most once.
 */
#include "platform/web/strip_images.hpp"

#include <algorithm>
#include <string>

#include "platform/web/browser_calls.hpp"

namespace platform::web {
namespace {

int frames_of(const Strip& s) { return std::max(1, s.frames); }

}  // namespace

StripImages::StripImages(const ArtManifest& art) : art_(art) {
  int next = 0;
  // Strips of 3, 0 and 2 frames start at 0, 3 and 4, with 6 numbers in all, because a strip
  // without frames counts as one.
  for (const Strip& s : art.strips()) {
    first_.push_back(next);
    next += frames_of(s);
  }
  asked_.resize(size_t(next));
}

void StripImages::ask(StripId strip, int frame) {
  int image = first_[size_t(strip)] + frame;
  if (asked_[size_t(image)]) return;
  asked_[size_t(image)] = true;
  std::string url = "art/" + art_.strip(strip).name + "/" + std::to_string(frame) + ".png";
  web_image_load(image, url.c_str());
}

int StripImages::image(StripId strip, int frame) {
  if (strip < 0 || size_t(strip) >= first_.size()) return -1;
  const Strip& s = art_.strip(strip);
  int frames = frames_of(s);
  frame = wrap_frame(frame, frames);
  if (!asked_[size_t(first_[size_t(strip)] + frame)]) {
    // At 480 by 800 a frame takes 1,536,000 bytes, so two frames fit the 4 MiB limit and are
    // fetched together, while three do not.
    std::size_t bytes = std::size_t(s.width) * std::size_t(s.height) * 4 * std::size_t(frames);
    if (bytes <= kWholeStripBytes) {
      ask(strip, frame);  // the one wanted now first
      for (int f = 0; f < frames; ++f) ask(strip, f);
    } else {
      ask(strip, frame);
    }
  }
  return first_[size_t(strip)] + frame;
}

}  // namespace platform::web
