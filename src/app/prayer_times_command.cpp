/*
 * Answers one --prayer-times command in three steps: the arguments become a Request, the Request
 * becomes a list of Day rows, and one of two printers writes the rows. The parsing helpers report
 * a bad argument by throwing BadValue, which run_prayer_times_command turns into a message and
 * status 2. Rows hold instants, not clock times; the printers convert them with the same zone that
 * the reckoning used. Nothing goes to the output stream before all the days are reckoned.
 */
#include "app/prayer_times_command.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>

#include <nlohmann/json.hpp>

#include "platform/time_zones.hpp"
#include "runtime/word_lines.hpp"
#include "times/hijri.hpp"
#include "times/prayer_times.hpp"
#include "times/qibla.hpp"

namespace app {
namespace {

constexpr long kMaxDays = 3660;  // ten years
constexpr times::CivilDate kLastDate{9999, 12, 31};

// Not derived from std::exception, so a handler for that type does not catch it.
struct BadValue {
  std::string what;
};

struct Request {
  // Optional because 0 is a real latitude and longitude and cannot stand for "not given".
  std::optional<double> latitude, longitude;
  std::string zone_name;
  std::optional<times::CivilDate> date;
  long days = 1;
  times::Settings settings;
  bool json = false;
};

// A number from `low` to `high` (a whole one when `whole`).
double number_in(const std::string& flag, const std::string& value, double low, double high, const char* unit,
                 bool whole = false) {
  auto v = rt::parse_number(value);
  // Both ends of the range are allowed. With `whole`, 2.5 is refused because its floor is 2. The
  // message prints the limits as whole numbers, so fractional limits would be shown cut short.
  if (!v || *v < low || *v > high || (whole && *v != std::floor(*v)))
    throw BadValue{flag + " needs " + unit + " from " + std::to_string(long(low)) + " to " + std::to_string(long(high)) +
                   ", not " + rt::quoted_word(value)};
  return *v;
}

// The caller has already looked the value up; an empty `found` means that the name is unknown, and
// `all` serves only to list the choices in the message.
template <typename T>
T named(const std::string& flag, const std::string& value, std::optional<T> found, const std::vector<std::string>& all) {
  if (!found) throw BadValue{flag + " is one of " + rt::comma_list(all) + ", not " + rt::quoted_word(value)};
  return *found;
}

// An option given twice keeps its last value. The checks that need several options together wait
// until the loop has read them all.
Request request_from(const std::vector<std::string>& args) {
  Request r;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Each call uses up one argument, so a branch calls it once and keeps the result if it needs
    // it twice. The next argument is taken as it stands, which lets a negative number such as
    // -33.9 through. `a` still names the option afterwards, as it refers to the element and not to
    // the index.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw BadValue{a + " needs a value"};
      return args[++i];
    };
    // The verb itself may stand anywhere; this empty branch keeps it from being refused as
    // unknown.
    if (a == "--prayer-times") {
    } else if (a == "--latitude") {
      r.latitude = number_in(a, value(), -90, 90, "degrees");
    } else if (a == "--longitude") {
      r.longitude = number_in(a, value(), -180, 180, "degrees");
    } else if (a == "--timezone") {
      r.zone_name = value();
    } else if (a == "--date") {
      const std::string& v = value();
      r.date = times::date_from_text(v);
      if (!r.date) throw BadValue{"--date needs a date as YYYY-MM-DD, not " + rt::quoted_word(v)};
    } else if (a == "--days") {
      r.days = long(number_in(a, value(), 1, kMaxDays, "a whole number", true));
    } else if (a == "--method") {
      const std::string& v = value();
      r.settings.method = named(a, v, times::method_named(v), times::method_names());
    } else if (a == "--madhab") {
      const std::string& v = value();
      r.settings.madhab = named(a, v, times::madhab_named(v), times::madhab_names());
    } else if (a == "--high-latitude-rule") {
      const std::string& v = value();
      r.settings.high_latitude_rule = named(a, v, times::high_latitude_rule_named(v), times::high_latitude_rule_names());
    } else if (a == "--hijri-correction") {
      const std::string& v = value();
      r.settings.hijri_correction = int(number_in(a, v, times::kMinHijriCorrection, times::kMaxHijriCorrection,
                                                  "a whole number of days", true));
    } else if (a == "--json") {
      r.json = true;
    } else {
      throw BadValue{"unknown option " + rt::shown_word(a) + " with --prayer-times"};
    }
  }
  if (!r.latitude || !r.longitude || r.zone_name.empty())
    throw BadValue{"--prayer-times needs --latitude, --longitude and --timezone"};
  // The first day counts as one of the days, hence the - 1: from 9999-12-31, one day passes and
  // two are refused.
  if (r.date && times::days_from_civil(*r.date) + r.days - 1 > times::days_from_civil(kLastDate))
    throw BadValue{"--date and --days reach past 9999-12-31"};
  return r;
}

// Today's date in the zone.
times::CivilDate today_in(const platform::ZoneOffset& zone) {
  // The clock gives seconds since 1970 in UTC, and the date is then read in the place's zone, not
  // the machine's: at 22:30 UTC it is already tomorrow in Asia/Riyadh, three hours ahead.
  auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  return times::local_minute(now.count(), zone).date;
}

std::string date_text(const times::CivilDate& d) {
  char out[40];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d", d.year, d.month, d.day);
  return out;
}

// Nothing before the Hijri calendar's first year.
std::string hijri_text(const times::HijriDate& h) {
  if (h.year < 1) return "-";
  char out[40];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d", h.year, h.month, h.day);
  return out;
}

std::string clock_text(times::Instant at, const platform::ZoneOffset& zone) {
  return times::clock_text(times::local_minute(at, zone).minute_of_day);
}

struct Day {
  times::CivilDate date;
  times::HijriDate hijri;
  // Empty when the day has no times; its two dates are shown all the same.
  std::optional<times::DayTimes> times;
};

// Counts in day numbers, so month ends and leap days need no care: three days from 2024-02-28 are
// 02-28, 02-29 and 03-01. The coordinates must be set, which request_from makes sure of.
std::vector<Day> days_of(const Request& r, const platform::ZoneOffset& zone) {
  std::vector<Day> days;
  times::Place place{*r.latitude, *r.longitude};
  times::PrayerTimesReckoner reckon(place, r.settings, zone);
  long first = times::days_from_civil(r.date ? *r.date : today_in(zone));
  for (long d = first; d < first + r.days; ++d) {
    times::CivilDate date = times::civil_from_days(d);
    days.push_back({date, times::hijri_date(date, r.settings.hijri_correction), reckon(date)});
  }
  return days;
}

// Rounded to hundredths of a degree for both printers: 118.987 becomes 11898.7, then 11899, then
// 118.99.
double qibla_shown(const Request& r) { return std::round(times::qibla(*r.latitude, *r.longitude) * 100) / 100; }

void print_json(const Request& r, const std::vector<Day>& days, const platform::ZoneOffset& zone, std::ostream& out) {
  // The ordered kind keeps keys as inserted, so the times stay in the order of times::Time; plain
  // json would sort them by name.
  nlohmann::ordered_json doc;
  doc["qibla"] = qibla_shown(r);
  doc["days"] = nlohmann::ordered_json::array();
  for (const Day& day : days) {
    nlohmann::ordered_json row;
    row["date"] = date_text(day.date);
    // A default-made value is JSON null, which marks a missing date or time here where the table
    // has "-".
    row["hijri"] = day.hijri.year < 1 ? nlohmann::ordered_json() : nlohmann::ordered_json(hijri_text(day.hijri));
    for (int t = 0; t < times::kTimeCount; ++t)
      row[times::name_of(times::Time(t))] =
          day.times ? nlohmann::ordered_json(clock_text(day.times->at[size_t(t)], zone)) : nlohmann::ordered_json();
    doc["days"].push_back(row);
  }
  out << doc.dump(2) << "\n";
}

// The table's columns: the dates, then the six times under their names.
constexpr const char* kRowFormat = "%-12s%-12s%-7s%-8s%-7s%-7s%-8s%s\n";

void print_table(const Request& r, const std::vector<Day>& days, const platform::ZoneOffset& zone, std::ostream& out) {
  char line[200];
  std::snprintf(line, sizeof line, "%s, %s, %s Asr, high latitudes: %s; qibla %.2f degrees from true north\n\n",
                r.zone_name.c_str(), times::name_of(r.settings.method).c_str(),
                times::name_of(r.settings.madhab).c_str(), times::name_of(r.settings.high_latitude_rule).c_str(),
                qibla_shown(r));
  out << line;
  // These headings are written out by hand and must follow the order of times::Time, because the
  // rows below fill the columns by index.
  std::snprintf(line, sizeof line, kRowFormat, "date", "hijri", "fajr", "sunrise", "dhuhr", "asr", "maghrib", "isha");
  out << line;
  bool some_missing = false;
  for (const Day& day : days) {
    std::string t[times::kTimeCount];
    for (int i = 0; i < times::kTimeCount; ++i) t[i] = day.times ? clock_text(day.times->at[size_t(i)], zone) : "-";
    // Remembered over all rows, so that the note explaining "-" is printed once, below the table.
    some_missing = some_missing || !day.times;
    std::snprintf(line, sizeof line, kRowFormat, date_text(day.date).c_str(), hijri_text(day.hijri).c_str(),
                  t[0].c_str(), t[1].c_str(), t[2].c_str(), t[3].c_str(), t[4].c_str(), t[5].c_str());
    out << line;
  }
  if (some_missing) out << "\n- the sun does not rise or set there that day: no times can be reckoned.\n";
}

}  // namespace

bool is_prayer_times_command(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), "--prayer-times") != args.end();
}

int run_prayer_times_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Request r;
  try {
    r = request_from(args);
  } catch (const BadValue& e) {
    err << "prayer-app: " << e.what << "\nusage:\n" << kPrayerTimesUsage;
    return 2;
  }
  // The zone name is looked up only here; request_from checks no more than that it is not empty.
  auto zone = platform::time_zone(r.zone_name);
  if (!zone) {
    err << "prayer-app: --timezone needs a time zone of the IANA database such as Asia/Riyadh or Europe/London, not "
        << rt::quoted_word(r.zone_name) << "\n";
    return 2;
  }
  std::vector<Day> days = days_of(r, *zone);
  if (r.json)
    print_json(r, days, *zone, out);
  else
    print_table(r, days, *zone, out);
  return 0;
}

}  // namespace app
