// The moon's place in the sky, from the main periodic terms of its
// longitude, latitude and distance in J. Meeus, Astronomical Algorithms
// (2nd ed., chapter 47): to about 10 seconds of arc, enough for when it
// sets to within a few seconds.
#pragma once

namespace times {

struct MoonPosition {
  double longitude = 0;  // geocentric ecliptic, of the date, degrees 0 to 360
  double latitude = 0;   // degrees
  double distance = 0;   // km
};

// At the Julian day `jd` (in UT; the difference from dynamical time is
// well under the precision needed here).
MoonPosition moon_position(double jd);
// The same at a Julian day of dynamical time.
MoonPosition moon_position_dynamical(double jde);

// The Julian day of the new moon (the moon's longitude equal to the sun's)
// nearest to `jd`.
double new_moon_near(double jd);

// The moon's altitude in degrees, and the altitude at which it sets (its
// upper edge on the horizon, with refraction and its parallax), seen from
// a place at `jd`.
struct MoonAltitude {
  double altitude = 0, setting_altitude = 0;
};
MoonAltitude moon_altitude(double jd, double latitude, double longitude);

}  // namespace times
