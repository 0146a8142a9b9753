// The place and the way of reckoning its prayer times, as the user chose
// them and app.ini keeps them:
//
//   [Location]     latitude, longitude (degrees), timezone (an IANA name), name
//   [PrayerTimes]  method, madhab, highLatitudeRule (names as the command
//                  line takes them), hijriCorrection (-2 to 2 days),
//                  remindBefore (0 to 120 minutes)
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/world.hpp"
#include "times/prayer_times.hpp"

namespace timetable {

inline constexpr const char* kPrayerTimesSection = "PrayerTimes";
inline constexpr int kMaxRemindBefore = 120;

struct Place {
  double latitude = 0, longitude = 0;
  std::string timezone;  // known to the platform's zone data
  std::string name;      // as the user or the city list gave it; may be empty
};

struct Choices {
  std::optional<Place> place;  // none until latitude, longitude and timezone are all set
  times::Settings times;       // the method, madhab, high-latitude rule and Hijri correction
  int remind_before = 0;       // minutes before each prayer
};

// Reads the choices in one settings cycle. A missing key is its default
// (no place, MuslimWorldLeague, Shafi, MiddleOfTheNight, 0, 0); a stored
// value that is not valid is taken as its default too, and said once a run
// on standard error.
Choices read_choices(rt::World& w);
// The same from any settings store, saying what is not valid through `say`
// (for the reminders agent, which has no world).
using Say = std::function<void(const std::string&)>;
Choices read_choices(platform::IniStorage& ini, const Say& say);

// Keeps a place, in one settings cycle.
void write_place(rt::World& w, const Place& place);

// Keeps one [PrayerTimes] value ("method", "madhab", "highLatitudeRule" as
// their names; "hijriCorrection", "remindBefore" as numbers), in one
// settings cycle.
void write_times_setting(rt::World& w, const char* key, const std::string& name);
void write_times_setting(rt::World& w, const char* key, double number);

}  // namespace timetable
