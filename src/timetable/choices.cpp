/*
 * Turns the stored settings into a Choices and writes single choices back. Reading goes through
 * Stored, which fetches each key as text, so that a missing key falls back quietly while a bad one
 * is reported through `say` first. read_place and read_choices share that path, but differ in the
 * fallback: a place is dropped whole, whereas each prayer-time value falls back by itself. Stored
 * and read_place neither open nor close the store, so they work only inside the open and close of
 * read_choices. The writers each run a settings cycle of their own.
 */
#include "timetable/choices.hpp"

#include <cmath>

#include "core/app_values.hpp"
#include "core/settings_file.hpp"
#include "platform/time_zones.hpp"
#include "platform/utf8.hpp"
#include "runtime/word_lines.hpp"
#include "times/hijri.hpp"

namespace timetable {
namespace {

using core::kLocationSection;

// Reads the keys of one section as texts, so that a value that is there
// but not valid can be told from one that is missing.
class Stored {
 public:
  // Keeps references and the section pointer, not copies: the store, `say` and the section name
  // must outlive this object.
  Stored(platform::IniStorage& ini, const Say& say, const char* section) : ini_(ini), say_(say), section_(section) {}

  // An empty value counts as present and comes back as an empty string; only the marker means that
  // the key is missing.
  std::optional<std::string> text(const char* key) {
    std::string v = ini_.read_text(section_, key, kMissing);
    if (v == kMissing) return std::nullopt;
    return v;
  }

  // A number within [low, high] (whole when `whole`), or nothing, said once
  // when the key holds something else.
  std::optional<double> number(const char* key, double low, double high, bool whole, const std::string& fallback) {
    auto v = text(key);
    if (!v) return std::nullopt;
    auto n = rt::parse_number(*v);
    // A value in range can still fail on `whole`: for remindBefore "7.5" lies within 0 to 120, but
    // its floor is 7, so it is refused. NaN fails both comparisons and is refused too.
    if (n && *n >= low && *n <= high && (!whole || *n == std::floor(*n))) return *n;
    // The bounds are said through int, so callers must pass whole ones; 0.5 would be said as 0.
    std::string range = std::to_string(int(low)) + " to " + std::to_string(int(high));
    bad(key, *v, std::string(whole ? "a whole number" : "a number") + " from " + range, fallback);
    return std::nullopt;
  }

  // A name from `all` matched without regard to case; nothing (said once)
  // for another.
  template <typename T>
  std::optional<T> named(const char* key, std::optional<T> (*lookup)(std::string_view),
                         const std::vector<std::string>& all, const std::string& fallback) {
    auto v = text(key);
    if (!v) return std::nullopt;
    if (auto found = lookup(*v)) return found;
    bad(key, *v, "one of " + rt::comma_list(all), fallback);
    return std::nullopt;
  }

  // `fallback` ends the sentence, as in "0 is used". The value is escaped because the file can
  // hold any text and the message may reach a terminal.
  void bad(const char* key, const std::string& value, const std::string& allowed, const std::string& fallback) {
    say_(std::string(core::kSettingsFile) + ": [" + section_ + "] " + key + " '" +
                           platform::escaped_for_terminal(value) + "' is not " + allowed + "; " + fallback);
  }

 private:
  // No stored text holds a control character: a value read as this one is
  // a missing key.
  static constexpr const char* kMissing = "\x01";
  platform::IniStorage& ini_;
  const Say& say_;
  const char* section_;
};

std::optional<Place> read_place(platform::IniStorage& ini, const Say& say) {
  Stored s(ini, say, kLocationSection);
  // Presence alone counts here, valid or not. A section with just a name, or none of the keys, is
  // a place not yet chosen and gets no message.
  bool any = s.text("latitude") || s.text("longitude") || s.text(core::kTimezoneKey);
  if (!any) return std::nullopt;
  const std::string none = "no place is used";
  auto latitude = s.number("latitude", -90, 90, false, none);
  auto longitude = s.number("longitude", -180, 180, false, none);
  auto zone = s.text(core::kTimezoneKey);
  // Clearing an unknown zone lets the test below treat it like a missing one.
  if (zone && !platform::time_zone(*zone)) {
    s.bad(core::kTimezoneKey, *zone, "a time zone this machine knows (such as Asia/Riyadh)", none);
    zone.reset();
  }
  // One missing or refused value drops the place, so the zeros that a Place starts with never pass
  // for coordinates.
  if (!latitude || !longitude || !zone) {
    say(std::string(core::kSettingsFile) + ": [Location] needs latitude, longitude and timezone together; no place is used");
    return std::nullopt;
  }
  return Place{*latitude, *longitude, *zone, s.text("name").value_or("")};
}

}  // namespace

// say_once keeps repeated reads in a run from repeating the same message.
Choices read_choices(rt::World& w) {
  return read_choices(w.ini(), [&w](const std::string& text) { core::say_once(w, text); });
}

Choices read_choices(platform::IniStorage& ini, const Say& say) {
  Choices c;
  ini.open(core::kSettingsFile);
  c.place = read_place(ini, say);
  Stored s(ini, say, kPrayerTimesSection);
  // The defaults come from a fresh times::Settings, so the values used and the names in the
  // messages cannot drift apart.
  const times::Settings defaults;
  auto use = [](const std::string& name) { return name + " is used"; };
  // named gives nothing both for a missing key and for a bad one, so value_or covers the two
  // cases; the bad one has been said by then.
  c.times.method = s.named<times::Method>("method", times::method_named, times::method_names(),
                                          use(times::name_of(defaults.method)))
                       .value_or(defaults.method);
  c.times.madhab =
      s.named<times::Madhab>("madhab", times::madhab_named, times::madhab_names(), use(times::name_of(defaults.madhab)))
          .value_or(defaults.madhab);
  c.times.high_latitude_rule =
      s.named<times::HighLatitudeRule>("highLatitudeRule", times::high_latitude_rule_named,
                                       times::high_latitude_rule_names(), use(times::name_of(defaults.high_latitude_rule)))
          .value_or(defaults.high_latitude_rule);
  c.times.hijri_correction = int(
      s.number("hijriCorrection", times::kMinHijriCorrection, times::kMaxHijriCorrection, true, "0 is used").value_or(0));
  c.remind_before = int(s.number("remindBefore", 0, kMaxRemindBefore, true, "0 is used").value_or(0));
  ini.close();
  return c;
}

// The name is written even when empty, so that the last place's name does not stay beside new
// coordinates.
void write_place(rt::World& w, const Place& place) {
  platform::IniStorage& ini = w.ini();
  ini.open(core::kSettingsFile);
  ini.write(kLocationSection, "latitude", place.latitude);
  ini.write(kLocationSection, "longitude", place.longitude);
  ini.write_text(kLocationSection, core::kTimezoneKey, place.timezone);
  ini.write_text(kLocationSection, "name", place.name);
  ini.close();
}

// Neither the key nor the name is checked here: a name that the lookups in read_choices do not
// know is reported and replaced by the default at the next read.
void write_times_setting(rt::World& w, const char* key, const std::string& name) {
  w.ini().open(core::kSettingsFile);
  w.ini().write_text(kPrayerTimesSection, key, name);
  w.ini().close();
}

// The range is the caller's to keep, since Stored::number checks it only when the value is read
// back.
void write_times_setting(rt::World& w, const char* key, double number) {
  w.ini().open(core::kSettingsFile);
  w.ini().write(kPrayerTimesSection, key, number);
  w.ini().close();
}

}  // namespace timetable
