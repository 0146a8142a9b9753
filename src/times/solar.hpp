// The sun's place in the sky, from the standard low-precision formulas of
// J. Meeus, Astronomical Algorithms (2nd ed., Willmann-Bell 1998): its
// apparent right ascension and declination (chapter 25), the sidereal time
// at Greenwich (chapter 12, with the nutation of chapter 22), and the
// times of its transit and of its crossing an altitude on a day (chapter
// 15, interpolating between the day before and the day after).
#pragma once

#include <optional>
#include <string_view>

namespace times {

// A day of the proleptic Gregorian calendar.
struct CivilDate {
  int year = 2000, month = 1, day = 1;
  bool operator==(const CivilDate&) const = default;
};

// Days since 1970-01-01 of a date, and back.
long days_from_civil(const CivilDate& d);
CivilDate civil_from_days(long days);

// A date written "YYYY-MM-DD" (digits only, a day that exists, years 1 to
// 9999); nothing for another text.
std::optional<CivilDate> date_from_text(std::string_view text);

// The Julian day of 0h UT of a date.
double julian_day(const CivilDate& d);

struct SolarCoordinates {
  double longitude = 0;        // apparent ecliptic longitude, degrees 0 to 360
  double declination = 0;      // degrees
  double right_ascension = 0;  // degrees, 0 to 360
  double sidereal_time = 0;    // apparent sidereal time at Greenwich, degrees, 0 to 360
};

// At the Julian day `jd` (0h UT of a date for the rise and set work; the
// sidereal time takes it as UT, the rest as dynamical time).
SolarCoordinates solar_coordinates(double jd);

// The sun's course on one day at a place: at 0h UT of the day, the day
// before and the day after, from which its times are interpolated.
class SolarDay {
 public:
  SolarDay(const CivilDate& date, double latitude, double longitude);
  // From the sun's coordinates at 0h UT of the day before, the day and the
  // day after (for days in a row, each day's coordinates reckoned once).
  SolarDay(const SolarCoordinates& yesterday, const SolarCoordinates& today, const SolarCoordinates& tomorrow,
           double latitude, double longitude);

  // Hours after 0h UT of the day at which the sun crosses the meridian.
  double transit() const { return transit_; }
  // Hours after 0h UT at which the sun stands at `altitude` degrees
  // (negative: below the horizon) before the transit (`morning`) or after
  // it; nothing when it does not reach that altitude that day.
  std::optional<double> at_altitude(double altitude, bool morning) const;
  // The declination at `hours` after 0h UT of the day, degrees.
  double declination_at(double hours) const { return interpolated_declination(hours / 24); }
  double latitude() const { return latitude_; }

 private:
  double interpolated_ra(double n) const;
  double interpolated_declination(double n) const;

  double latitude_, longitude_, sin_latitude_, cos_latitude_;
  double sin_declination_, cos_declination_;  // at 0h UT of the day
  SolarCoordinates yesterday_, today_, tomorrow_;
  double transit_ = 12;
};

}  // namespace times
