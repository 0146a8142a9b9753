#include "times/moon.hpp"

#include <cmath>

#include "times/angles.hpp"
#include "times/solar.hpp"

namespace times {
namespace {

// One periodic term: multiples of the mean elongation D, the sun's mean
// anomaly M, the moon's M' and its argument of latitude F, and its
// coefficients: millionths of a degree of longitude and metres of
// distance, or millionths of a degree of latitude.
struct Term {
  int d, m, mp, f;
  double sine = 0, cosine = 0;
};

// Longitude and distance (Meeus table 47.A).
constexpr Term kLongitudeDistance[] = {
    {0, 0, 1, 0, 6288774, -20905355}, {2, 0, -1, 0, 1274027, -3699111}, {2, 0, 0, 0, 658314, -2955968},
    {0, 0, 2, 0, 213618, -569925}, {0, 1, 0, 0, -185116, 48888}, {0, 0, 0, 2, -114332, -3149},
    {2, 0, -2, 0, 58793, 246158}, {2, -1, -1, 0, 57066, -152138}, {2, 0, 1, 0, 53322, -170733},
    {2, -1, 0, 0, 45758, -204586}, {0, 1, -1, 0, -40923, -129620}, {1, 0, 0, 0, -34720, 108743},
    {0, 1, 1, 0, -30383, 104755}, {2, 0, 0, -2, 15327, 10321}, {0, 0, 1, 2, -12528, 0},
    {0, 0, 1, -2, 10980, 79661}, {4, 0, -1, 0, 10675, -34782}, {0, 0, 3, 0, 10034, -23210},
    {4, 0, -2, 0, 8548, -21636}, {2, 1, -1, 0, -7888, 24208}, {2, 1, 0, 0, -6766, 30824},
    {1, 0, -1, 0, -5163, -8379}, {1, 1, 0, 0, 4987, -16675}, {2, -1, 1, 0, 4036, -12831},
    {2, 0, 2, 0, 3994, -10445}, {4, 0, 0, 0, 3861, -11650}, {2, 0, -3, 0, 3665, 14403},
    {0, 1, -2, 0, -2689, -7003}, {2, 0, -1, 2, -2602, 0}, {2, -1, -2, 0, 2390, 10056},
    {1, 0, 1, 0, -2348, 6322}, {2, -2, 0, 0, 2236, -9884}, {0, 1, 2, 0, -2120, 5751}, {0, 2, 0, 0, -2069, 0},
    {2, -2, -1, 0, 2048, -4950}, {2, 0, 1, -2, -1773, 4130}, {2, 0, 0, 2, -1595, 0},
    {4, -1, -1, 0, 1215, -3958}, {0, 0, 2, 2, -1110, 0}, {3, 0, -1, 0, -892, 3258}, {2, 1, 1, 0, -810, 2616},
    {4, -1, -2, 0, 759, -1897}, {0, 2, -1, 0, -713, -2117}, {2, 2, -1, 0, -700, 2354}, {2, 1, -2, 0, 691, 0},
    {2, -1, 0, -2, 596, 0}, {4, 0, 1, 0, 549, -1423}, {0, 0, 4, 0, 537, -1117}, {4, -1, 0, 0, 520, -1571},
    {1, 0, -2, 0, -487, -1739}, {2, 1, 0, -2, -399, 0}, {0, 0, 2, -2, -381, -4421}, {1, 1, 1, 0, 351, 0},
    {3, 0, -2, 0, -340, 0}, {4, 0, -3, 0, 330, 0}, {2, -1, 2, 0, 327, 0}, {0, 2, 1, 0, -323, 1165},
    {1, 1, -1, 0, 299, 0}, {2, 0, 3, 0, 294, 0}, {2, 0, -1, -2, 0, 8752},
};
// Latitude (Meeus table 47.B).
constexpr Term kLatitude[] = {
    {0, 0, 0, 1, 5128122}, {0, 0, 1, 1, 280602}, {0, 0, 1, -1, 277693}, {2, 0, 0, -1, 173237},
    {2, 0, -1, 1, 55413}, {2, 0, -1, -1, 46271}, {2, 0, 0, 1, 32573}, {0, 0, 2, 1, 17198},
    {2, 0, 1, -1, 9266}, {0, 0, 2, -1, 8822}, {2, -1, 0, -1, 8216}, {2, 0, -2, -1, 4324}, {2, 0, 1, 1, 4200},
    {2, 1, 0, -1, -3359}, {2, -1, -1, 1, 2463}, {2, -1, 0, 1, 2211}, {2, -1, -1, -1, 2065},
    {0, 1, -1, -1, -1870}, {4, 0, -1, -1, 1828}, {0, 1, 0, 1, -1794}, {0, 0, 0, 3, -1749},
    {0, 1, -1, 1, -1565}, {1, 0, 0, 1, -1491}, {0, 1, 1, 1, -1475}, {0, 1, 1, -1, -1410},
    {0, 1, 0, -1, -1344}, {1, 0, 0, -1, -1335}, {0, 0, 3, 1, 1107}, {4, 0, 0, -1, 1021}, {4, 0, -1, 1, 833},
    {0, 0, 1, -3, 777}, {4, 0, -2, 1, 671}, {2, 0, 0, -3, 607}, {2, 0, 2, -1, 596}, {2, -1, 1, -1, 491},
    {2, 0, -2, 1, -451}, {0, 0, 3, -1, 439}, {2, 0, 2, 1, 422}, {2, 0, -3, -1, 421}, {2, 1, -1, 1, -366},
    {2, 1, 0, 1, -351}, {4, 0, 0, 1, 331}, {2, -1, 1, 1, 315}, {2, -2, 0, -1, 302}, {0, 0, 1, 3, -283},
    {2, 1, 1, -1, -229}, {1, 1, 0, -1, 223}, {1, 1, 0, 1, 223}, {0, 1, -2, -1, -220}, {2, 1, -1, -1, -220},
    {1, 0, 1, 1, -185}, {2, -1, -2, -1, 181}, {0, 1, 2, 1, -177}, {4, 0, -2, -1, 176}, {4, -1, -1, -1, 166},
    {1, 0, 1, -1, -164}, {4, 0, 1, -1, 132}, {1, 0, -1, -1, -119}, {4, -1, 0, -1, 115}, {2, -2, 0, 1, 107},
};

// Dynamical time runs ahead of UT by delta T: about 64 s in 2000 and 69 s
// in 2024 (the polynomial of Espenak and Meeus for 2005 to 2050, which
// also holds to a second from 2000). The moon moves half a degree an hour,
// so its place is reckoned at the dynamical time of the moment.
double dynamical(double jd) {
  double y = 2000 + (jd - 2451545.0) / 365.25 - 2000;
  return jd + (62.92 + 0.32217 * y + 0.005589 * y * y) / 86400;
}

struct Arguments {
  double t, l, d, m, mp, f, e;
};

Arguments arguments(double jde) {
  double t = (jde - 2451545.0) / 36525;
  return {t,
          unwound(218.3164477 + 481267.88123421 * t - 0.0015786 * t * t + t * t * t / 538841),
          unwound(297.8501921 + 445267.1114034 * t - 0.0018819 * t * t + t * t * t / 545868),
          unwound(357.5291092 + 35999.0502909 * t - 0.0001536 * t * t),
          unwound(134.9633964 + 477198.8675055 * t + 0.0087414 * t * t + t * t * t / 69699),
          unwound(93.2720950 + 483202.0175233 * t - 0.0036539 * t * t),
          1 - 0.002516 * t - 0.0000074 * t * t};
}

// A sum of terms' coefficients (sine or cosine) through that wave, each
// times E once per multiple of M (the eccentricity of the earth's orbit).
template <size_t N>
double series(const Term (&terms)[N], double Term::*coefficient, const Arguments& a, double (*wave)(double)) {
  double sum = 0;
  for (const Term& term : terms) {
    int m = std::abs(term.m);
    double factor = m == 1 ? a.e : m == 2 ? a.e * a.e : 1;
    sum += term.*coefficient * factor * wave(term.d * a.d + term.m * a.m + term.mp * a.mp + term.f * a.f);
  }
  return sum;
}

double nutation_in_longitude(double t) { return -0.00478 * sin_d(125.04 - 1934.136 * t); }

// The sun's apparent longitude at `jd` (in UT), as the moon's is compared
// with it.
double sun_longitude(double jd) { return solar_coordinates(dynamical(jd)).longitude; }

}  // namespace

MoonPosition moon_position(double jd) { return moon_position_dynamical(dynamical(jd)); }

MoonPosition moon_position_dynamical(double jde) {
  Arguments a = arguments(jde);
  double a1 = 119.75 + 131.849 * a.t, a2 = 53.09 + 479264.290 * a.t, a3 = 313.45 + 481266.484 * a.t;
  double sum_l = series(kLongitudeDistance, &Term::sine, a, sin_d) + 3958 * sin_d(a1) + 1962 * sin_d(a.l - a.f) + 318 * sin_d(a2);
  double sum_b = series(kLatitude, &Term::sine, a, sin_d) - 2235 * sin_d(a.l) + 382 * sin_d(a3) + 175 * sin_d(a1 - a.f) +
                 175 * sin_d(a1 + a.f) + 127 * sin_d(a.l - a.mp) - 115 * sin_d(a.l + a.mp);
  double sum_r = series(kLongitudeDistance, &Term::cosine, a, cos_d);
  return {unwound(a.l + sum_l / 1e6), sum_b / 1e6, 385000.56 + sum_r / 1000};
}

double new_moon_near(double jd) {
  // The moon gains about 12.19 degrees a day on the sun; a few steps of
  // Newton's method find the moment they are equal.
  constexpr double kDailyGain = 360 / 29.530589;
  for (int step = 0; step < 8; ++step) {
    double t = (dynamical(jd) - 2451545.0) / 36525;
    double gap = around_zero(moon_position(jd).longitude + nutation_in_longitude(t) - sun_longitude(jd));
    jd -= gap / kDailyGain;
    if (std::fabs(gap) < 1e-6) break;
  }
  return jd;
}

MoonAltitude moon_altitude(double jd, double latitude, double longitude) {
  MoonPosition p = moon_position(jd);
  double t = (jd - 2451545.0) / 36525;
  double lambda = p.longitude + nutation_in_longitude(t);
  double obliquity = 23.4392911 - 0.0130042 * t + 0.00256 * cos_d(125.04 - 1934.136 * t);
  double ra = degrees(std::atan2(sin_d(lambda) * cos_d(obliquity) - std::tan(radians(p.latitude)) * sin_d(obliquity),
                                 cos_d(lambda)));
  double dec = degrees(std::asin(sin_d(p.latitude) * cos_d(obliquity) +
                                 cos_d(p.latitude) * sin_d(obliquity) * sin_d(lambda)));
  double hour_angle = solar_coordinates(jd).sidereal_time + longitude - ra;
  double altitude =
      degrees(std::asin(sin_d(latitude) * sin_d(dec) + cos_d(latitude) * cos_d(dec) * cos_d(hour_angle)));
  double parallax = degrees(std::asin(6378.14 / p.distance));
  return {altitude, 0.7275 * parallax - 0.5667};
}

}  // namespace times
