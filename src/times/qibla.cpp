#include "times/qibla.hpp"

#include <cmath>

namespace times {

double qibla(double latitude, double longitude) {
  constexpr double kRad = 3.14159265358979323846 / 180;
  double phi = latitude * kRad, phi_k = kKaabaLatitude * kRad;
  double d_lambda = (kKaabaLongitude - longitude) * kRad;
  double bearing = std::atan2(std::sin(d_lambda), std::cos(phi) * std::tan(phi_k) - std::sin(phi) * std::cos(d_lambda));
  double degrees = std::fmod(bearing / kRad + 360, 360);
  return degrees;
}

}  // namespace times
