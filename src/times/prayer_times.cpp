#include "times/prayer_times.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "times/angles.hpp"
#include "times/hijri.hpp"

namespace times {
namespace {

constexpr long kDay = 86400;
// The sun's upper edge on the horizon, with the air's refraction.
constexpr double kSunriseAltitude = -0.8333;
// Beyond this latitude the Moonsighting Committee holds Fajr and Isha to a
// seventh of the night as well as to its seasonal curves.
constexpr double kSeasonalLatitudeLimit = 55;
constexpr int kRamadan = 9;
constexpr int kRamadanIshaExtra = 30;  // Umm al-Qura: 120 minutes after Maghrib instead of 90

double atan_d(double x) { return degrees(std::atan(x)); }

long floor_div(long long a, long b) { return long(a >= 0 ? a / b : -((-a + b - 1) / b)); }

// The solar day whose noon falls on the local date: the UTC date itself,
// unless the zone's offset is so far from the longitude's (as on islands
// across the date line) that the local noon lies on the UTC day beside it.
CivilDate solar_date_for(const CivilDate& local, double longitude, const ZoneOffset& zone) {
  long days = days_from_civil(local);
  Instant noon = Instant(days) * kDay + Instant((12 - longitude / 15) * 3600);
  long local_day = floor_div(noon + zone(noon), kDay);
  return civil_from_days(days + (days - local_day));
}

// The part of the night to which a rule holds Fajr before sunrise (and Isha
// after sunset), for a twilight angle.
double night_part(HighLatitudeRule rule, double angle) {
  switch (rule) {
    case HighLatitudeRule::MiddleOfTheNight: return 1.0 / 2;
    case HighLatitudeRule::SeventhOfTheNight: return 1.0 / 7;
    case HighLatitudeRule::TwilightAngle: return angle / 60;
  }
  return 1.0 / 2;
}

// Days since the winter solstice of the place's hemisphere (21 December in
// the north, 21 June in the south), 0 to the year's length.
int days_since_solstice(double latitude, const CivilDate& date) {
  long today = days_from_civil(date);
  int year = date.year;
  CivilDate solstice = latitude >= 0 ? CivilDate{year, 12, 21} : CivilDate{year, 6, 21};
  if (today < days_from_civil(solstice)) solstice.year -= 1;
  return int(today - days_from_civil(solstice));
}

// A seasonal curve: the values a, b, c, d at the solstice, 91 days after
// it, and so on, joined by straight lines (Shaukat's six segments).
double seasonal(double a, double b, double c, double d, int day) {
  if (day < 91) return a + (b - a) / 91 * day;
  if (day < 137) return b + (c - b) / 46 * (day - 91);
  if (day < 183) return c + (d - c) / 46 * (day - 137);
  if (day < 229) return d + (c - d) / 46 * (day - 183);
  if (day < 275) return c + (b - c) / 46 * (day - 229);
  return b + (a - b) / 91 * (day - 275);
}

// The earliest Fajr and the latest Isha (hours after 0h UT) that a
// method's rule allows.
struct Limits {
  double earliest_fajr, latest_isha;
};

Limits twilight_limits(const MethodRule& method, const Settings& settings, double latitude, const CivilDate& date,
                       double sunrise, double sunset, double night) {
  if (!method.seasonal) {
    HighLatitudeRule rule = settings.high_latitude_rule;
    return {sunrise - night_part(rule, method.fajr_angle) * night, sunset + night_part(rule, method.isha_angle) * night};
  }
  // The seasonal curves; beyond 55 degrees also a seventh of the night,
  // whichever holds the time nearer to sunrise or sunset.
  Limits limits{sunrise - seasonal_fajr_minutes(latitude, date) / 60, sunset + seasonal_isha_minutes(latitude, date) / 60};
  if (std::fabs(latitude) > kSeasonalLatitudeLimit) {
    limits.earliest_fajr = std::max(limits.earliest_fajr, sunrise - night / 7);
    limits.latest_isha = std::min(limits.latest_isha, sunset + night / 7);
  }
  return limits;
}

// Isha: a fixed interval after sunset (longer in Ramadan for Umm al-Qura),
// or the sun at the method's angle, no later than the rule allows.
double isha_at(const SolarDay& today, const MethodRule& method, double sunset, double latest, bool ramadan) {
  if (method.isha_interval > 0) return sunset + (method.isha_interval + (ramadan ? kRamadanIshaExtra : 0)) / 60.0;
  auto by_angle = today.at_altitude(-method.isha_angle, false);
  return by_angle && *by_angle < latest ? *by_angle : latest;
}

// Maghrib: sunset, or the sun at the method's angle (Tehran's); where the
// sun does not go that deep, or only after the latest time Isha is allowed,
// it is at sunset.
double maghrib_at(const SolarDay& today, const MethodRule& method, double sunset, double latest_isha) {
  if (method.maghrib_angle <= 0) return sunset;
  auto by_angle = today.at_altitude(-method.maghrib_angle, false);
  return by_angle && *by_angle <= latest_isha ? *by_angle : sunset;
}

Instant rounded_to_minute(double seconds) { return Instant(std::llround(seconds / 60)) * 60; }

}  // namespace

double seasonal_fajr_minutes(double latitude, const CivilDate& date) {
  double l = std::fabs(latitude) / 55;
  return seasonal(75 + 28.65 * l, 75 + 19.44 * l, 75 + 32.74 * l, 75 + 48.10 * l, days_since_solstice(latitude, date));
}

double seasonal_isha_minutes(double latitude, const CivilDate& date) {
  double l = std::fabs(latitude) / 55;
  return seasonal(75 + 25.60 * l, 75 + 2.050 * l, 75 - 9.210 * l, 75 + 6.140 * l, days_since_solstice(latitude, date));
}

std::optional<DayTimes> prayer_times(const CivilDate& date, const Place& place, const Settings& settings,
                                     const ZoneOffset& zone) {
  return PrayerTimesReckoner(place, settings, zone)(date);
}

PrayerTimesReckoner::PrayerTimesReckoner(const Place& place, const Settings& settings, ZoneOffset zone)
    : place_(place), settings_(settings), zone_(std::move(zone)) {}

const SolarCoordinates& PrayerTimesReckoner::coordinates(long day) {
  for (const Kept& k : kept_)
    if (k.day == day) return k.coordinates;
  Kept& slot = kept_[next_kept_];
  next_kept_ = (next_kept_ + 1) % kept_.size();
  slot = {day, solar_coordinates(julian_day(civil_from_days(day)))};
  return slot.coordinates;
}

PrayerTimesReckoner::Course PrayerTimesReckoner::course(long day) {
  if (tomorrow_ && tomorrow_->day == day) return *tomorrow_;
  SolarDay sun(coordinates(day - 1), coordinates(day), coordinates(day + 1), place_.latitude, place_.longitude);
  return {day, sun, sun.at_altitude(kSunriseAltitude, true)};
}

bool PrayerTimesReckoner::in_ramadan(long day) {
  if (day < ramadan_.known_from || day > ramadan_.known_until) {
    // The Ramadan of the Hijri year the day is in, and where the next year
    // begins: until then the answer is read from the span.
    int correction = settings_.hijri_correction;
    HijriDate h = hijri_date(civil_from_days(day), correction);
    ramadan_.first = days_from_civil(hijri_month_start(h.year, kRamadan)) - correction;
    ramadan_.last = days_from_civil(hijri_month_start(h.year, kRamadan + 1)) - correction - 1;
    ramadan_.known_from = day - (h.day - 1);  // the first day of the day's month
    ramadan_.known_until = days_from_civil(hijri_month_start(h.year + 1, 1)) - correction - 1;
  }
  return day >= ramadan_.first && day <= ramadan_.last;
}

std::optional<DayTimes> PrayerTimesReckoner::operator()(const CivilDate& date) {
  const MethodRule& method = rule_of(settings_.method);
  CivilDate solar_date = solar_date_for(date, place_.longitude, zone_);
  long solar_day = days_from_civil(solar_date);
  Course course_today = course(solar_day);
  tomorrow_ = course(solar_day + 1);
  const SolarDay& today = course_today.sun;

  auto sunrise = course_today.sunrise;
  auto sunset = today.at_altitude(kSunriseAltitude, false);
  auto next_sunrise = tomorrow_->sunrise;
  if (!sunrise || !sunset || !next_sunrise) return std::nullopt;
  // The night, for the high-latitude rules: from sunset to the next
  // sunrise, the same night for that day's Fajr and Isha.
  double night = *next_sunrise + 24 - *sunset;

  // Asr: the shadow is the madhab's factor times the object, plus the
  // shadow at noon (with the declination at 0h UT, which gives the
  // published tables' minutes).
  double noon_shadow = tan_d(std::fabs(place_.latitude - today.declination_at(0)));
  auto asr = today.at_altitude(atan_d(1 / (int(settings_.madhab) + noon_shadow)), false);
  if (!asr) return std::nullopt;

  // Fajr and Isha, each held to the part of the night its rule allows.
  Limits limits = twilight_limits(method, settings_, place_.latitude, date, *sunrise, *sunset, night);
  auto fajr = today.at_altitude(-method.fajr_angle, true);
  if (!fajr || *fajr < limits.earliest_fajr) fajr = limits.earliest_fajr;
  bool ramadan = settings_.method == Method::UmmAlQura && in_ramadan(days_from_civil(date));
  double isha = isha_at(today, method, *sunset, limits.latest_isha, ramadan);

  const double hours[kTimeCount] = {*fajr, *sunrise, today.transit(), *asr,
                                    maghrib_at(today, method, *sunset, limits.latest_isha), isha};
  DayTimes out{date, {}};
  double day_start = double(solar_day) * kDay;
  for (int t = 0; t < kTimeCount; ++t) {
    int minutes = method.adjustments[size_t(t)] + settings_.adjustments[size_t(t)];
    out.at[size_t(t)] = rounded_to_minute(day_start + hours[t] * 3600 + minutes * 60);
  }
  return out;
}

std::string clock_text(int minute_of_day) {
  char text[24];
  std::snprintf(text, sizeof text, "%02d:%02d", minute_of_day / 60 % 24, minute_of_day % 60);
  return text;
}

LocalMinute local_minute(Instant at, const ZoneOffset& zone) {
  Instant local = at + zone(at);
  long day = floor_div(local, kDay);
  return {civil_from_days(day), int((local - Instant(day) * kDay) / 60)};
}

}  // namespace times
