// The place and the way of reckoning kept in app.ini: read with their
// defaults, a bad value taken as its default and named once a run.
#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "timetable/choices.hpp"

namespace {

using timetable::Choices;

// The choices are those of the second reading; the text is what both readings wrote to stderr.
struct Read {
  Choices choices;
  std::string said;
};

// Reading twice in the same world shows whether a complaint is repeated: one that came with each
// reading would appear twice in the captured text. The capture ends when its text is fetched, so a
// test can call this again.
Read read_twice(test::AppFixture& app) {
  testing::internal::CaptureStderr();
  timetable::read_choices(app.world());
  Choices c = timetable::read_choices(app.world());
  return {c, testing::internal::GetCapturedStderr()};
}

TEST(Choices, AreReadWithTheirDefaults) {
  test::AppFixture nothing;
  Read r = read_twice(nothing);
  // Having no place is a normal state and not an error, so the optional is empty and nothing is
  // said about it.
  EXPECT_FALSE(r.choices.place);
  EXPECT_EQ(r.choices.times.method, times::Method::MuslimWorldLeague);
  EXPECT_EQ(r.choices.times.madhab, times::Madhab::Shafi);
  EXPECT_EQ(r.choices.times.high_latitude_rule, times::HighLatitudeRule::MiddleOfTheNight);
  EXPECT_EQ(r.choices.times.hijri_correction, 0);
  EXPECT_EQ(r.choices.remind_before, 0);
  EXPECT_EQ(r.said, "");

  test::AppFixture makkah(
      "[Location]\nlatitude=21.4225\nlongitude=39.8262\ntimezone=Asia/Riyadh\nname=مكة المكرمة\n"
      "[PrayerTimes]\nmethod=ummalqura\nmadhab=Hanafi\nhighLatitudeRule=SeventhOfTheNight\nhijriCorrection=-1\n"
      "remindBefore=10\n");
  r = read_twice(makkah);
  ASSERT_TRUE(r.choices.place);
  // The coordinates are compared exactly, so the text in the file must be read to the same double
  // as the literal here.
  EXPECT_EQ(r.choices.place->latitude, 21.4225);
  EXPECT_EQ(r.choices.place->longitude, 39.8262);
  EXPECT_EQ(r.choices.place->timezone, "Asia/Riyadh");
  EXPECT_EQ(r.choices.place->name, "مكة المكرمة");
  EXPECT_EQ(r.choices.times.method, times::Method::UmmAlQura);
  EXPECT_EQ(r.choices.times.madhab, times::Madhab::Hanafi);
  EXPECT_EQ(r.choices.times.high_latitude_rule, times::HighLatitudeRule::SeventhOfTheNight);
  EXPECT_EQ(r.choices.times.hijri_correction, -1);
  EXPECT_EQ(r.choices.remind_before, 10);
  EXPECT_EQ(r.said, "");
}

TEST(Choices, ABadValueIsTakenAsItsDefaultAndSaidOnce) {
  const struct Case {
    const char* ini;
    const char* said;  // after "prayer-app: app.ini: "
    // The count covers both readings. A case with 1 means the second reading was silent, and the
    // two places with a bad value expect 2, where repeating would give 4.
    long lines;        // said in all
  } cases[] = {
      {"[PrayerTimes]\nmethod=ISNA\n", "[PrayerTimes] method 'ISNA' is not one of MuslimWorldLeague, Egyptian", 1},
      {"[PrayerTimes]\nmadhab=maliki\n", "[PrayerTimes] madhab 'maliki' is not one of Shafi, Hanafi; Shafi is used", 1},
      {"[PrayerTimes]\nhighLatitudeRule=\n", "[PrayerTimes] highLatitudeRule '' is not one of MiddleOfTheNight", 1},
      {"[PrayerTimes]\nhijriCorrection=3\n", "[PrayerTimes] hijriCorrection '3' is not a whole number from -2 to 2; 0 is used", 1},
      {"[PrayerTimes]\nhijriCorrection=0.5\n", "[PrayerTimes] hijriCorrection '0.5' is not a whole number", 1},
      {"[PrayerTimes]\nremindBefore=nan\n", "[PrayerTimes] remindBefore 'nan' is not a whole number from 0 to 120", 1},
      {"[Location]\nlatitude=91\nlongitude=0\ntimezone=UTC\n", "[Location] latitude '91' is not a number from -90 to 90", 2},
      {"[Location]\nlatitude=21\nlongitude=39\ntimezone=Mars/Base\n", "[Location] timezone 'Mars/Base' is not a time zone", 2},
      {"[Location]\nlatitude=21\nlongitude=39\n", "[Location] needs latitude, longitude and timezone together; no place", 1},
      // A line with a control character is no line of the file at all.
      {"[Location]\nlatitude=21\nlongitude=39\ntimezone=\x1b]0;x\n", "[Location] needs latitude, longitude and timezone", 1},
  };
  // Each case has its own fixture. Two of them are about hijriCorrection and both expect their
  // line, so having named one bad value must not silence a different one later.
  for (const Case& c : cases) {
    test::AppFixture app(c.ini);
    Read r = read_twice(app);
    EXPECT_NE(r.said.find(std::string("prayer-app: app.ini: ") + c.said), std::string::npos) << r.said;
    EXPECT_EQ(std::count(r.said.begin(), r.said.end(), '\n'), c.lines) << r.said;
    // These hold for each case: the [PrayerTimes] cases give no place at all, and one bad or
    // missing part of [Location] drops the whole place. Latitude 91 is not replaced by some
    // default with the longitude kept.
    EXPECT_FALSE(r.choices.place);
    EXPECT_EQ(r.choices.times.method, times::Method::MuslimWorldLeague);
    EXPECT_EQ(r.choices.times.hijri_correction, 0);
    EXPECT_EQ(r.choices.remind_before, 0);
  }
}

TEST(Choices, APlaceWrittenReadsBack) {
  test::AppFixture app;
  // The line break in the name must not reach the file, where it would start a new line and cut
  // the name short. It is dropped, so the two halves join as "Londonlondon".
  timetable::write_place(app.world(), {51.5074, -0.1278, "Europe/London", "London\nlondon"});
  // The whole file is compared, so the order of the keys and the short form of the numbers count
  // too: 51.5074 is written without further digits.
  EXPECT_EQ(app.ini_file(), "[Location]\nlatitude=51.5074\nlongitude=-0.1278\ntimezone=Europe/London\nname=Londonlondon\n");
  Read r = read_twice(app);
  ASSERT_TRUE(r.choices.place);
  EXPECT_EQ(r.choices.place->name, "Londonlondon");
}

}  // namespace
