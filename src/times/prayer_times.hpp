// The six times of a day at a place, by a method: Fajr, sunrise, Dhuhr,
// Asr, Maghrib and Isha, each rounded to the nearest minute.
#pragma once

#include <cstdint>
#include <array>
#include <functional>
#include <optional>
#include <string>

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

// The same for many days at one place: days asked for in a row share the
// sun's coordinates and sunrises they have in common (a year's times take
// a fifth of the work).
class PrayerTimesReckoner {
 public:
  PrayerTimesReckoner(const Place& place, const Settings& settings, ZoneOffset zone);
  std::optional<DayTimes> operator()(const CivilDate& date);

 private:
  const SolarCoordinates& coordinates(long day);
  // The sun's course on a day (days since 1970), with its sunrise.
  struct Course {
    long day;
    SolarDay sun;
    std::optional<double> sunrise;
  };
  Course course(long day);
  // Whether a day (days since 1970) is in Ramadan by the user's Hijri
  // calendar; the month's span is kept for the days after.
  bool in_ramadan(long day);

  Place place_;
  Settings settings_;
  ZoneOffset zone_;
  struct Kept {
    long day = -1'000'000'000;
    SolarCoordinates coordinates;
  };
  std::array<Kept, 6> kept_{};
  size_t next_kept_ = 0;
  std::optional<Course> tomorrow_;
  struct Span {
    long first = 0, last = -1, known_until = -1;  // Ramadan's days; known for the days up to known_until
    long known_from = 0;
  };
  Span ramadan_;
};

// An instant as the zone's local date and minute of the day.
struct LocalMinute {
  CivilDate date;
  int minute_of_day = 0;  // 0 to 1439
};
LocalMinute local_minute(Instant at, const ZoneOffset& zone);
// A minute of the day as the app shows it: "05:38".
std::string clock_text(int minute_of_day);

// The minutes by which the Moonsighting Committee's Fajr comes at the
// latest before sunrise, and its Isha at the latest after sunset, at a
// latitude on a date (Khalid Shaukat's seasonal curves).
double seasonal_fajr_minutes(double latitude, const CivilDate& date);
double seasonal_isha_minutes(double latitude, const CivilDate& date);

}  // namespace times
