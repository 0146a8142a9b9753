/*
 * Finds a track's catalogue row from a real number.
 */
#include "quran/catalogue.hpp"

#include <cmath>

#include "core/numbers.hpp"

namespace quran {

const Track* track(double number) {
  double whole = std::round(number);
  // The negated range test also turns NaN away before the cast.
  if (!(whole >= 1 && whole <= kTracks) || !core::same(number, whole)) return nullptr;
  return &kCatalogue[static_cast<size_t>(whole) - 1];
}

}  // namespace quran
