/*
 * Finds a track's catalogue row, or null for an unusable number.
 */
#include "quran/catalogue.hpp"

#include <cmath>

namespace quran {

const Track* track(double number) {
  // The negated range test also turns away NaN before the cast.
  if (!(number >= 1 && number <= kTracks) || number != std::floor(number)) return nullptr;
  return &kCatalogue[static_cast<size_t>(number) - 1];
}

}  // namespace quran
