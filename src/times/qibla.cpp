/*
 * Reckons the great-circle bearing to the Kaaba, clockwise from north; atan2 picks the quadrant
 * and unwound removes negative angles.
 */
#include "times/qibla.hpp"

#include <cmath>

#include "times/angles.hpp"

namespace times {

double qibla(double latitude, double longitude) {
  double d_lambda = kKaabaLongitude - longitude;
  return unwound(degrees(std::atan2(sin_d(d_lambda), cos_d(latitude) * tan_d(kKaabaLatitude) -
                                                          sin_d(latitude) * cos_d(d_lambda))));
}

}  // namespace times
