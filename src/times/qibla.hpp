// The direction of the Kaaba from a place.
#pragma once

namespace times {

constexpr double kKaabaLatitude = 21.4225, kKaabaLongitude = 39.8262;

// The initial bearing of the great circle from the place to the Kaaba, in
// degrees clockwise from true north, 0 to 360.
double qibla(double latitude, double longitude);

}  // namespace times
