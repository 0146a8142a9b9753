// Angles in degrees, as the astronomical formulas give them.
#pragma once

#include <cmath>

namespace times {

inline constexpr double kPi = 3.14159265358979323846;
inline double radians(double degrees) { return degrees * kPi / 180; }
inline double degrees(double radians) { return radians * 180 / kPi; }
inline double sin_d(double d) { return std::sin(radians(d)); }
inline double cos_d(double d) { return std::cos(radians(d)); }
inline double tan_d(double d) { return std::tan(radians(d)); }

// An angle in 0 to 360 degrees.
inline double unwound(double d) {
  double r = std::fmod(d, 360);
  return r < 0 ? r + 360 : r;
}

// An angle in -180 to 180 degrees.
inline double around_zero(double d) {
  double r = unwound(d);
  return r > 180 ? r - 360 : r;
}

}  // namespace times
