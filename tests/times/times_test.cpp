// The prayer-time computation's own cases: names, the qibla, the Hijri
// calendar and its correction, Umm al-Qura's Ramadan Isha, the user's
// minutes, days without a sunrise, zones across the date line, and the
// command line's errors, and the script's clock. The grid and the official timetables are checked
// in timetables.test.mjs and oracle.test.mjs.
#include <gtest/gtest.h>

#include <tuple>

#include "app/script_player.hpp"
#include "app_runner.hpp"
#include "platform/ini_file.hpp"
#include "platform/wall_clock.hpp"
#include "platform/time_zones.hpp"
#include "times/hijri.hpp"
#include "times/prayer_times.hpp"
#include "times/qibla.hpp"

namespace {

using namespace times;

// EXPECT_TRUE records a failure but lets the function run on, so an unknown name still needs a
// usable result. The fallback offset of zero keeps the optional from being read while empty, and
// the calling test goes on in UTC after the failure is noted.
platform::ZoneOffset zone(const char* name) {
  auto z = platform::time_zone(name);
  EXPECT_TRUE(z) << name;
  return z ? *z : platform::ZoneOffset([](Instant) { return 0L; });
}

// The date is dropped here, so a time that is a whole day off looks right. A test that cares about
// the day has to compare local_minute's date as well.
int local_minutes(Instant at, const platform::ZoneOffset& z) { return local_minute(at, z).minute_of_day; }

TEST(TimeNames, AreMatchedWithoutRegardToCase) {
  EXPECT_EQ(method_named("ummalqura"), Method::UmmAlQura);
  EXPECT_EQ(method_named("MOONSIGHTINGCOMMITTEE"), Method::MoonsightingCommittee);
  EXPECT_EQ(madhab_named("hanafi"), Madhab::Hanafi);
  EXPECT_EQ(high_latitude_rule_named("twilightangle"), HighLatitudeRule::TwilightAngle);
  // None of these may match. "ISNA" is another name for a method, "Umm al-Qura" differs by a space
  // and a hyphen, and "UmmAlQuraX" has one letter too many, so a match on the beginning alone is
  // not enough.
  for (const char* bad : {"", "Umm al-Qura", "ISNA", "UmmAlQuraX"}) EXPECT_FALSE(method_named(bad)) << bad;
  // A method added to the list changes this count. It also changes the number of taps that lead
  // round to the first method in the TimesSettings test of place_screens_test.cpp.
  EXPECT_EQ(method_names().size(), 12u);
  // Each listed name must be accepted by method_named and come back from name_of in the same
  // spelling. The result is dereferenced unchecked, so a listed name that is not recognised breaks
  // the loop itself.
  for (const std::string& name : method_names()) EXPECT_EQ(name_of(*method_named(name)), name);
}

TEST(Qibla, IsTheGreatCircleBearingToTheKaaba) {
  // Bearings as mosques' published qibla directions give them.
  const std::tuple<const char*, double, double, double> places[] = {
      {"New York", 40.7128, -74.0060, 58.48},  {"London", 51.5074, -0.1278, 118.99},
      {"Jakarta", -6.2088, 106.8456, 295.15},  {"Cairo", 30.0444, 31.2357, 136.14},
  };
  // Bearings are degrees clockwise from north, counted from 0 up to 360. Jakarta looks north-west
  // and so expects 295.15, not -64.85.
  for (auto [name, lat, lon, bearing] : places) EXPECT_NEAR(qibla(lat, lon), bearing, 0.05) << name;
}

TEST(Hijri, FollowsTheUmmAlQuraCalendarAndTheUsersCorrection) {
  // The fields run year, month, day on both sides, so {1437, 3, 25} is the 25th day of the third
  // month.
  EXPECT_EQ(hijri_date({2016, 1, 5}), (HijriDate{1437, 3, 25}));
  EXPECT_EQ(hijri_date({2018, 1, 1}), (HijriDate{1439, 4, 14}));
  EXPECT_EQ(hijri_date({2024, 3, 11}), (HijriDate{1445, 9, 1}));  // the first of Ramadan 1445
  // The day before the first of Ramadan is the 29th, so the eighth month of 1445 has only 29 days.
  // A calendar that gave each month 30 days would fail here.
  EXPECT_EQ(hijri_date({2024, 3, 10}), (HijriDate{1445, 8, 29}));
  // A month whose published start departs from the rule by a hair.
  EXPECT_EQ(hijri_date({2024, 12, 2}), (HijriDate{1446, 6, 1}));
  // The correction moves the whole date and not just its day number. One day back from 9/1 has to
  // cross into the month before and give 8/29, the same as 10 March without a correction; two days
  // on gives 9/3.
  EXPECT_EQ(hijri_date({2024, 3, 11}, -1), (HijriDate{1445, 8, 29}));
  EXPECT_EQ(hijri_date({2024, 3, 11}, 2), (HijriDate{1445, 9, 3}));
  EXPECT_EQ(hijri_month_start(1446, 9), (CivilDate{2025, 3, 1}));
}

TEST(PrayerTimes, UmmAlQurasIshaComesTwoHoursAfterMaghribInRamadan) {
  auto riyadh = zone("Asia/Riyadh");
  Settings s;
  s.method = Method::UmmAlQura;
  // Ramadan 1445 begins on 11 March 2024, so 20 March is its tenth day and expects 120 minutes. 20
  // April is 40 days after that start, past the end of any Hijri month, and expects the usual 90.
  for (auto [date, minutes] : {std::pair{CivilDate{2024, 3, 20}, 120}, std::pair{CivilDate{2024, 4, 20}, 90}}) {
    auto t = prayer_times(date, {21.4225, 39.8262}, s, riyadh);
    ASSERT_TRUE(t);
    // The times are instants in seconds, so dividing their difference by 60 gives minutes.
    EXPECT_EQ(((*t)[Time::Isha] - (*t)[Time::Maghrib]) / 60, minutes);
  }
  // The user's correction moves Ramadan's first day.
  s.hijri_correction = 1;
  // Uncorrected, 10 March is the 29th of the eighth month and would have the 90-minute Isha. With
  // a correction of 1 it counts as the first of Ramadan, so prayer_times must apply the correction
  // before it chooses the interval.
  auto t = prayer_times({2024, 3, 10}, {21.4225, 39.8262}, s, riyadh);
  EXPECT_EQ(((*t)[Time::Isha] - (*t)[Time::Maghrib]) / 60, 120);
}

TEST(PrayerTimes, TheUsersMinutesAreAddedToEachTime) {
  auto cairo = zone("Africa/Cairo");
  Settings plain, moved;
  plain.method = moved.method = Method::Egyptian;
  // The six minutes are indexed as the times are. They all differ, so an adjustment added to the
  // wrong time shows up in the comparison below.
  moved.adjustments = {2, -1, 0, 3, 1, -5};
  auto a = prayer_times({2024, 5, 1}, {30.0444, 31.2357}, plain, cairo);
  auto b = prayer_times({2024, 5, 1}, {30.0444, 31.2357}, moved, cairo);
  ASSERT_TRUE(a && b);
  // Both results come from the same day, place and method, so the difference is the adjustment
  // alone. Negative minutes must move a time earlier: the last one, -5, expects the instant 300
  // seconds before the plain one.
  for (int t = 0; t < kTimeCount; ++t) EXPECT_EQ((b->at[size_t(t)] - a->at[size_t(t)]) / 60, moved.adjustments[size_t(t)]);
}

TEST(PrayerTimes, NoTimesOnADayWithoutASunriseOrASunset) {
  auto tromso = zone("Europe/Oslo");
  // At nearly 70 degrees north the sun stays up all day at the June solstice and stays down at the
  // December one. The result is then empty, and a caller has to test it before reading a time.
  for (CivilDate d : {CivilDate{2024, 6, 21}, CivilDate{2024, 12, 21}})
    EXPECT_FALSE(prayer_times(d, {69.65, 18.96}, {}, tromso)) << d.month;
  // Near the equinox the sun rises and sets here too, which shows that the refusal depends on the
  // day and not on the latitude.
  EXPECT_TRUE(prayer_times({2024, 3, 21}, {69.65, 18.96}, {}, tromso));
}

TEST(PrayerTimes, AreTheTimesOfTheLocalDateAcrossTheDateLine) {
  // Kiritimati keeps UTC+14 at 157 degrees west: its noon falls on the UTC
  // day before its own date.
  for (auto [zone_name, lon] : {std::pair{"Pacific/Kiritimati", -157.4}, std::pair{"Pacific/Pago_Pago", -170.7}}) {
    auto z = zone(zone_name);
    // At 157.4 degrees west the sun is highest about 10.5 hours after noon UTC, near 22:30. At
    // UTC+14 that is 12:30 on the next local date, so the noon of 1 June has to be looked for on
    // 31 May in UTC.
    auto t = prayer_times({2024, 6, 1}, {1.87, lon}, {}, z);
    ASSERT_TRUE(t) << zone_name;
    // The date is checked for each time, since the Dhuhr check below sees only the minute of the
    // day and would pass a noon that is 24 hours off.
    for (int i = 0; i < kTimeCount; ++i) EXPECT_EQ(local_minute(t->at[size_t(i)], z).date, (CivilDate{2024, 6, 1}));
    int dhuhr = local_minutes((*t)[Time::Dhuhr], z);
    EXPECT_GT(dhuhr, 11 * 60) << zone_name;
    EXPECT_LT(dhuhr, 13 * 60) << zone_name;
  }
}

TEST(PrayerTimesCommand, ABadValueIsNamedWithWhatIsAllowed) {
  // The time zone is left out on purpose: each case adds its own, and the last case adds nothing
  // to get the message about missing options.
  const std::vector<std::string> place = {"--prayer-times", "--latitude", "21.42", "--longitude", "39.83"};
  // Some values are only just wrong. 2023 has no 29 February, "2024-+3-01" has the right length
  // but a sign where a digit belongs, and two days from 9999-12-31 run past the last date although
  // each option is valid alone.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--timezone", "Asia/Riyadh", "--method", "ISNA"}, "--method is one of MuslimWorldLeague, Egyptian"},
      {{"--timezone", "Asia/Riyadh", "--madhab", "maliki"}, "--madhab is one of Shafi, Hanafi, not 'maliki'"},
      {{"--timezone", "Asia/Riyadh", "--high-latitude-rule", "x"}, "MiddleOfTheNight, SeventhOfTheNight, TwilightAngle"},
      {{"--timezone", "Asia/Riyadh", "--date", "2023-02-29"}, "--date needs a date as YYYY-MM-DD, not '2023-02-29'"},
      {{"--timezone", "Asia/Riyadh", "--days", "0"}, "--days needs a whole number from 1 to 3660"},
      {{"--timezone", "Asia/Riyadh", "--days", "1.5"}, "--days needs a whole number from 1 to 3660, not '1.5'"},
      {{"--timezone", "Asia/Riyadh", "--date", "2024-+3-01"}, "--date needs a date as YYYY-MM-DD, not '2024-+3-01'"},
      {{"--timezone", "Asia/Riyadh", "--hijri-correction", "3"}, "from -2 to 2, not '3'"},
      {{"--timezone", "Mars/Olympus"}, "--timezone needs a time zone of the IANA database"},
      {{"--timezone", "UTC", "--date", "9999-12-31", "--days", "2"}, "--date and --days reach past 9999-12-31"},
      {{}, "--prayer-times needs --latitude, --longitude and --timezone"},
  };
  for (const auto& [extra, said] : cases) {
    std::vector<std::string> args = place;
    args.insert(args.end(), extra.begin(), extra.end());
    test::Run r = test::run_app(args);
    // Each bad value ends with status 2, its message on stderr and nothing on stdout, so a script
    // reading the output never takes part of a table for a result. The message is searched for as
    // a substring, which lets a case give only its telling part.
    EXPECT_EQ(r.status, 2) << said;
    EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // This case stands outside the table because the shared arguments already hold a valid latitude.
  test::Run r = test::run_app({"--prayer-times", "--latitude", "91", "--longitude", "0", "--timezone", "UTC"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--latitude needs degrees from -90 to 90, not '91'"), std::string::npos) << r.err;
}

// London by the Moonsighting Committee with Hanafi Asr, a day of its
// published timetable.
TEST(PrayerTimesCommand, PrintsATableOrJson) {
  // The method is in small letters and the madhab in capitals, so the command line is also held to
  // matching names without regard to case.
  const std::vector<std::string> args = {"--prayer-times", "--latitude", "51.507194", "--longitude", "-0.116711",
                                         "--timezone", "Europe/London", "--method", "moonsightingcommittee",
                                         "--madhab", "HANAFI", "--date", "2016-01-01", "--days", "2"};
  test::Run table = test::run_app(args);
  ASSERT_EQ(table.status, 0) << table.err;
  // The header and first row are compared as one text with their line ends, so a changed column
  // width or an extra column fails.
  EXPECT_NE(table.out.find("date        hijri       fajr   sunrise dhuhr  asr    maghrib isha\n"
                           "2016-01-01  1437-03-21  06:25  08:06   12:09  14:15  16:05   17:38\n"),
            std::string::npos)
      << table.out;
  std::vector<std::string> json_args = args;
  json_args.push_back("--json");
  test::Run json = test::run_app(json_args);
  ASSERT_EQ(json.status, 0) << json.err;
  test::Json doc = test::Json::parse(json.out);
  EXPECT_NEAR(doc["qibla"].get<double>(), 118.99, 0.05);
  ASSERT_EQ(doc["days"].size(), 2u);
  // Both sides are parsed before they are compared, so spacing does not matter, but a missing or
  // additional field does.
  EXPECT_EQ(doc["days"][0], test::Json::parse(R"({"date": "2016-01-01", "hijri": "1437-03-21", "fajr": "06:25",
      "sunrise": "08:06", "dhuhr": "12:09", "asr": "14:15", "maghrib": "16:05", "isha": "17:38"})"));
}

}  // namespace

namespace {

// The script's clock: a local time in the zone of the place in app.ini (or
// UTC), then running on with the frames.
TEST(WallClock, AScriptsLocalTimeIsTakenInThePlacesZoneAndRunsWithTheFrames) {
  test::TempDir data;
  platform::FileIniStorage ini(data.path);
  // This counts the seconds of a local date and hour as if they were UTC, with no zone applied.
  // Noon in Riyadh is therefore passed in as 12:00 and expected back as 09:00 UTC.
  auto local = [](int y, int mo, int d, int h) { return std::int64_t(days_from_civil({y, mo, d})) * 86400 + h * 3600; };
  const std::tuple<const char*, std::int64_t, double> cases[] = {
      {"", local(2024, 3, 11, 12), double(local(2024, 3, 11, 12))},                   // no place: UTC
      {"Asia/Riyadh", local(2024, 3, 11, 12), double(local(2024, 3, 11, 9))},         // UTC+3
      {"Europe/London", local(2024, 7, 1, 12), double(local(2024, 7, 1, 11))},        // summer time
      {"Europe/London", local(2024, 1, 1, 12), double(local(2024, 1, 1, 12))},
      {"America/New_York", local(2024, 11, 3, 12), double(local(2024, 11, 3, 17))},  // the day summer time ends
      {"Not/AZone", local(2024, 3, 11, 12), double(local(2024, 3, 11, 12))},
  };
  // The offset has to be the one in force at that hour. On 3 November 2024 New York starts the day
  // at UTC-4 and is at UTC-5 by noon, so 12:00 becomes 17:00 and not 16:00. An unknown zone counts
  // as UTC.
  for (auto [zone_name, at, utc] : cases) {
    ini.open("app.ini");
    ini.write_text("Location", "timezone", zone_name);
    ini.close();
    EXPECT_EQ(app::utc_of_local_time(ini, at), utc) << zone_name;
  }
  platform::WallClock clock(50, platform::WallClock::kHeadlessStart);
  EXPECT_EQ(clock.now(), 946684800);
  // A clock given a start moves only by its frames. At 50 frames a second each adds 0.02 seconds,
  // so 100 frames lead from 1000 to 1002. The small tolerance is for 0.02 having no exact binary
  // form.
  clock.set(1000);
  for (int i = 0; i < 100; ++i) clock.end_frame();
  EXPECT_NEAR(clock.now(), 1002, 1e-9);
  // Without a start the clock follows the machine, so the check below needs a machine whose own
  // clock is set.
  platform::WallClock machine(60);
  machine.end_frame();
  EXPECT_GT(machine.now(), 1.7e9) << "the machine's clock";
}

}  // namespace
