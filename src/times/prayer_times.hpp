// The six times of a day at a place, by a method: Fajr, sunrise, Dhuhr,
// Asr, Maghrib and Isha, each rounded to the nearest minute.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "times/methods.hpp"
#include "times/solar.hpp"

namespace times {

struct Place {
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
};

struct Settings {
  Method method = Method::MuslimWorldLeague;
  Madhab madhab = Madhab::Shafi;
  HighLatitudeRule high_latitude_rule = HighLatitudeRule::MiddleOfTheNight;
  Minutes adjustments{};  // the user's own minutes, added after the method's
  int hijri_correction = 0;  // days, for telling Ramadan (Umm al-Qura's later Isha)
};

// Seconds since 1970-01-01 0h UTC.
using Instant = std::int64_t;

// A time zone: its offset from UTC in seconds at an instant.
using ZoneOffset = std::function<long(Instant)>;

struct DayTimes {
  CivilDate date;  // the local date
  std::array<Instant, kTimeCount> at{};  // each on a whole minute

  Instant operator[](Time t) const { return at[size_t(t)]; }
};

// The times of a local date, or nothing when the sun does not rise or set
// there that day.
std::optional<DayTimes> prayer_times(const CivilDate& date, const Place& place, const Settings& settings,
                                     const ZoneOffset& zone);

// An instant as the zone's local date and minute of the day.
struct LocalMinute {
  CivilDate date;
  int minute_of_day = 0;  // 0 to 1439
};
LocalMinute local_minute(Instant at, const ZoneOffset& zone);

// The minutes by which the Moonsighting Committee's Fajr comes at the
// latest before sunrise, and its Isha at the latest after sunset, at a
// latitude on a date (Khalid Shaukat's seasonal curves).
double seasonal_fajr_minutes(double latitude, const CivilDate& date);
double seasonal_isha_minutes(double latitude, const CivilDate& date);

}  // namespace times
