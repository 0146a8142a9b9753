#include "times/solar.hpp"

#include <cmath>

#include "times/angles.hpp"

namespace times {
namespace {

// The value at n (in days from the middle one) of three values a day apart
// (Meeus, formula 3.3).
double interpolate(double y1, double y2, double y3, double n) {
  double a = y2 - y1, b = y3 - y2, c = b - a;
  return y2 + n / 2 * (a + b + n * c);
}

// The corrections of a time at an altitude (in days): a first one under 5
// minutes is enough; otherwise at most 12, until one moves it by less than
// a tenth of a second.
constexpr double kSmallFirstCorrection = 5.0 / 1440;
constexpr int kMaxCorrections = 12;
constexpr double kSettled = 0.1 / 86400;

}  // namespace

// Howard Hinnant's algorithms for the days of the proleptic Gregorian
// calendar.
long days_from_civil(const CivilDate& d) {
  long y = d.year - (d.month <= 2 ? 1 : 0);
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  long doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate civil_from_days(long z) {
  z += 719468;
  long era = (z >= 0 ? z : z - 146096) / 146097;
  long doe = z - era * 146097;
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long y = yoe + era * 400;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long mp = (5 * doy + 2) / 153;
  int day = int(doy - (153 * mp + 2) / 5 + 1);
  int month = int(mp < 10 ? mp + 3 : mp - 9);
  return {int(y + (month <= 2 ? 1 : 0)), month, day};
}

std::optional<CivilDate> date_from_text(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto digits = [&](size_t from, size_t count) -> std::optional<int> {
    int v = 0;
    for (size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      v = v * 10 + (text[i] - '0');
    }
    return v;
  };
  auto y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
  if (!y || !m || !d || *y < 1 || *m < 1 || *m > 12 || *d < 1) return std::nullopt;
  CivilDate date{*y, *m, *d};
  if (civil_from_days(days_from_civil(date)) != date) return std::nullopt;  // 31 April, 29 February 2023
  return date;
}

// 1970-01-01 at 0h UT is the Julian day 2440587.5.
double julian_day(const CivilDate& d) { return 2440587.5 + double(days_from_civil(d)); }

SolarCoordinates solar_coordinates(double jd) {
  double t = (jd - 2451545.0) / 36525;
  double mean_longitude = unwound(280.46646 + 36000.76983 * t + 0.0003032 * t * t);
  double mean_anomaly = unwound(357.52911 + 35999.05029 * t - 0.0001537 * t * t);
  double centre = (1.914602 - 0.004817 * t - 0.000014 * t * t) * sin_d(mean_anomaly) +
                  (0.019993 - 0.000101 * t) * sin_d(2 * mean_anomaly) + 0.000289 * sin_d(3 * mean_anomaly);
  double node = 125.04 - 1934.136 * t;  // of the moon's orbit
  double apparent_longitude = mean_longitude + centre - 0.00569 - 0.00478 * sin_d(node);
  double mean_obliquity = 23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60;
  double obliquity = mean_obliquity + 0.00256 * cos_d(node);

  SolarCoordinates c;
  c.longitude = unwound(apparent_longitude);
  c.declination = degrees(std::asin(sin_d(obliquity) * sin_d(apparent_longitude)));
  c.right_ascension =
      unwound(degrees(std::atan2(cos_d(obliquity) * sin_d(apparent_longitude), cos_d(apparent_longitude))));

  // The sidereal time, with the nutation in longitude (Meeus chapter 22,
  // its four largest terms).
  double mean_sidereal = unwound(280.46061837 + 360.98564736629 * (jd - 2451545) + 0.000387933 * t * t -
                                 t * t * t / 38710000);
  double moon_longitude = 218.3165 + 481267.8813 * t;
  double sun_longitude = 280.4665 + 36000.7698 * t;
  double nutation_longitude = (-17.20 * sin_d(node) - 1.32 * sin_d(2 * sun_longitude) -
                               0.23 * sin_d(2 * moon_longitude) + 0.21 * sin_d(2 * node)) /
                              3600;
  double nutation_obliquity = (9.20 * cos_d(node) + 0.57 * cos_d(2 * sun_longitude) +
                               0.10 * cos_d(2 * moon_longitude) - 0.09 * cos_d(2 * node)) /
                              3600;
  c.sidereal_time = unwound(mean_sidereal + nutation_longitude * cos_d(mean_obliquity + nutation_obliquity));
  return c;
}

SolarDay::SolarDay(const CivilDate& date, double latitude, double longitude)
    : SolarDay(solar_coordinates(julian_day(date) - 1), solar_coordinates(julian_day(date)),
               solar_coordinates(julian_day(date) + 1), latitude, longitude) {}

SolarDay::SolarDay(const SolarCoordinates& yesterday, const SolarCoordinates& today, const SolarCoordinates& tomorrow,
                   double latitude, double longitude)
    : latitude_(latitude), longitude_(longitude), sin_latitude_(sin_d(latitude)), cos_latitude_(cos_d(latitude)),
      sin_declination_(sin_d(today.declination)), cos_declination_(cos_d(today.declination)),
      yesterday_(yesterday), today_(today), tomorrow_(tomorrow) {
  // The transit (Meeus 15.2), corrected once for the sun's motion.
  double m = unwound(today_.right_ascension - longitude_ - today_.sidereal_time) / 360;
  double hour_angle = around_zero(today_.sidereal_time + 360.985647 * m + longitude_ - interpolated_ra(m));
  transit_ = (m - hour_angle / 360) * 24;
}

double SolarDay::interpolated_ra(double n) const {
  // The right ascension runs on through 360 degrees: the three values are
  // made continuous before they are interpolated.
  double r1 = yesterday_.right_ascension, r2 = today_.right_ascension, r3 = tomorrow_.right_ascension;
  if (r2 - r1 > 180) r1 += 360;
  if (r1 - r2 > 180) r1 -= 360;
  if (r3 - r2 > 180) r3 -= 360;
  if (r2 - r3 > 180) r3 += 360;
  return interpolate(r1, r2, r3, n);
}

double SolarDay::interpolated_declination(double n) const {
  return interpolate(yesterday_.declination, today_.declination, tomorrow_.declination, n);
}

std::optional<double> SolarDay::at_altitude(double altitude, bool morning) const {
  double m0 = transit_ / 24;
  double sin_altitude = sin_d(altitude), cos_altitude = cos_d(altitude);
  double cos_h0 = (sin_altitude - sin_latitude_ * sin_declination_) / (cos_latitude_ * cos_declination_);
  if (!(cos_h0 >= -1 && cos_h0 <= 1)) return std::nullopt;
  double h0 = degrees(std::acos(cos_h0));
  double m = m0 + (morning ? -h0 : h0) / 360;
  // One correction for the sun's motion over the day (Meeus 15.3), as the
  // published tables reckon; when it is large the first estimate was poor
  // (the sun near its lowest or highest point, where it barely reaches the
  // altitude), and corrections go on until they settle.
  for (int step = 0; step < kMaxCorrections; ++step) {
    double declination = interpolated_declination(m);
    double hour_angle = around_zero(today_.sidereal_time + 360.985647 * m + longitude_ - interpolated_ra(m));
    // The declination moves by well under a degree in a day: its sine and
    // cosine from the day's by the series of the small difference.
    double d = radians(declination - today_.declination), d2 = d * d;
    double sin_d_small = d * (1 - d2 / 6 * (1 - d2 / 20)), cos_d_small = 1 - d2 / 2 * (1 - d2 / 12 * (1 - d2 / 30));
    double sin_declination = sin_declination_ * cos_d_small + cos_declination_ * sin_d_small;
    double cos_declination = cos_declination_ * cos_d_small - sin_declination_ * sin_d_small;
    // The altitude reached, against the one sought, by their sines: the
    // difference divided by the cosine is the difference of the angles to
    // well under a thousandth of a second of time.
    double sin_reached = sin_latitude_ * sin_declination + cos_latitude_ * cos_declination * cos_d(hour_angle);
    double reached_minus_sought = degrees((sin_reached - sin_altitude) / cos_altitude);
    double correction = reached_minus_sought / (360 * cos_declination * cos_latitude_ * sin_d(hour_angle));
    if (!std::isfinite(correction)) return std::nullopt;
    m += correction;
    if (std::fabs(correction) < (step == 0 ? kSmallFirstCorrection : kSettled)) return m * 24;
  }
  return std::nullopt;
}

}  // namespace times
