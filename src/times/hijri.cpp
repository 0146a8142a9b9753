#include "times/hijri.hpp"

#include <array>
#include <cmath>

#include "times/moon.hpp"

namespace times {
namespace {

constexpr double kMakkahLatitude = 21.4225, kMakkahLongitude = 39.8262;
constexpr double kMakkahOffsetDays = 3.0 / 24;  // Makkah keeps UTC+3
constexpr double kSunsetAltitude = -0.8333;
constexpr double kUnixEpochJd = 2440587.5;

// The new moon of 2000-01-06 (Meeus's lunation 0) began Shawwal 1420: months
// are counted from Muharram of the year 0.
constexpr long kLunationZeroMonth = 1420 * 12 + 9;
constexpr double kLunationZeroJd = 2451550.09766;
constexpr double kSynodicMonth = 29.530588861;
// From 1423 the new moon must also have come before sunset; from 1420 to
// 1422 the moon's setting after the sun was enough.
constexpr int kConjunctionRuleYear = 1423;

// Months whose published first day differs from the rule as reckoned here,
// where the reckoning is within two minutes of the line: Jumada II 1427
// (the new moon 2 minutes before sunset on 2006-06-25) began a day later,
// Jumada II 1446 (the moon setting 4 seconds before the sun on 2024-12-01)
// a day earlier. The published calendar holds.
struct Departure {
  int year, month, days;
};
constexpr Departure kPublishedDepartures[] = {{1427, 6, +1}, {1446, 6, -1}};

long floor_days(double d) { return long(std::floor(d)); }

// The year and month (1 to 12) of a count of months from Muharram of the
// year 0 (negative before it).
int year_of(long month_index) { return int(month_index >= 0 ? month_index / 12 : -((-month_index + 11) / 12)); }
int month_of(long month_index) { return int(month_index - long(year_of(month_index)) * 12) + 1; }

// Whether a month begins on the day after `day` (days since 1970): at
// sunset in Makkah on it the moon sets after the sun, and (by the later
// rule) the new moon has come.
bool month_begins_after(long day, double new_moon, int year) {
  auto sunset = SolarDay(civil_from_days(day), kMakkahLatitude, kMakkahLongitude).at_altitude(kSunsetAltitude, false);
  if (!sunset) return false;
  double sunset_jd = kUnixEpochJd + double(day) + *sunset / 24;
  if (year >= kConjunctionRuleYear && new_moon > sunset_jd) return false;
  MoonAltitude moon = moon_altitude(sunset_jd, kMakkahLatitude, kMakkahLongitude);
  return moon.altitude > moon.setting_altitude;
}

long month_start_uncached(long lunation) {
  double new_moon = new_moon_near(kLunationZeroJd + double(lunation) * kSynodicMonth);
  int year = year_of(kLunationZeroMonth + lunation);
  long new_moon_day = floor_days(new_moon - kUnixEpochJd + kMakkahOffsetDays);
  long first_evening = year >= kConjunctionRuleYear ? new_moon_day : new_moon_day - 1;
  long start = new_moon_day + 2;
  for (long day = first_evening; day <= new_moon_day + 1; ++day)
    if (month_begins_after(day, new_moon, year)) {
      start = day + 1;
      break;
    }
  int month = month_of(kLunationZeroMonth + lunation);
  for (const Departure& d : kPublishedDepartures)
    if (d.year == year && d.month == month) start += d.days;
  return start;
}

// The first day (days since 1970) of a lunation's month. The last few are
// kept: a run of days asks for the same two or three months again and again.
long month_start(long lunation) {
  struct Kept {
    long lunation = -1'000'000, start = 0;
  };
  thread_local std::array<Kept, 8> kept;
  thread_local size_t next = 0;
  for (const Kept& k : kept)
    if (k.lunation == lunation) return k.start;
  Kept fresh{lunation, month_start_uncached(lunation)};
  kept[next] = fresh;
  next = (next + 1) % kept.size();
  return fresh.start;
}

}  // namespace

HijriDate hijri_date(const CivilDate& date, int correction) {
  long day = days_from_civil(date) + correction;
  double zero_day = kLunationZeroJd - kUnixEpochJd;
  auto lunation = long(std::floor((double(day) - zero_day) / kSynodicMonth));
  while (month_start(lunation) > day) --lunation;
  while (month_start(lunation + 1) <= day) ++lunation;
  long month_index = kLunationZeroMonth + lunation;
  return {year_of(month_index), month_of(month_index), int(day - month_start(lunation)) + 1};
}

CivilDate hijri_month_start(int year, int month) {
  return civil_from_days(month_start(long(year) * 12 + (month - 1) - kLunationZeroMonth));
}

}  // namespace times
