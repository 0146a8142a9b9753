// The ways of reckoning the prayer times that authorities publish: each
// method's twilight angles or intervals and its minute adjustments, the two
// ways of reckoning Asr, and the rules for places where twilight lasts all
// night. Names are the ones the settings file and the command line use.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace times {

// The six times of a day, in their order.
enum class Time { Fajr, Sunrise, Dhuhr, Asr, Maghrib, Isha };
constexpr int kTimeCount = 6;
using Minutes = std::array<int, kTimeCount>;  // per time, in minutes

enum class Method {
  MuslimWorldLeague,
  Egyptian,
  Karachi,
  UmmAlQura,
  Dubai,
  MoonsightingCommittee,
  NorthAmerica,
  Kuwait,
  Qatar,
  Singapore,
  Tehran,
  Turkey,
};

// Asr begins when an object's shadow is its length times this factor, plus
// its shadow at noon.
enum class Madhab { Shafi = 1, Hanafi = 2 };

// Where the sun does not go deep enough below the horizon for Fajr or Isha
// (or goes so late that the night is mostly twilight), they are held to a
// part of the night: its middle, its seventh, or angle/60 of it.
enum class HighLatitudeRule { MiddleOfTheNight, SeventhOfTheNight, TwilightAngle };

struct MethodRule {
  Method method;
  const char* name;
  double fajr_angle;     // degrees below the horizon
  double isha_angle;     // degrees below the horizon, when isha_interval is 0
  int isha_interval;     // minutes after sunset, or 0
  double maghrib_angle;  // degrees below the horizon, or 0 for sunset
  Minutes adjustments;   // the method's own minutes added to each time
  bool seasonal;         // Fajr and Isha held to the seasonal limits (see prayer_times.cpp)
};

const MethodRule& rule_of(Method m);

// The names, for messages that say what is allowed.
std::vector<std::string> method_names();
std::vector<std::string> madhab_names();
std::vector<std::string> high_latitude_rule_names();
std::string name_of(Method m);
std::string name_of(Madhab m);
std::string name_of(HighLatitudeRule r);
std::string name_of(Time t);

// The method users in the country (an ISO 3166 code, "SA") expect; the
// Muslim World League's where no other applies.
Method method_for_country(std::string_view country);

// A name read without regard to case; nothing if it names none.
std::optional<Method> method_named(std::string_view name);
std::optional<Madhab> madhab_named(std::string_view name);
std::optional<HighLatitudeRule> high_latitude_rule_named(std::string_view name);

}  // namespace times
