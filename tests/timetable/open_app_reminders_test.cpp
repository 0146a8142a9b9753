// The reminders of a headless run: with the notification switch on and a
// place set, the prayer's reminder appears among the trace's platform calls
// once, at its time by the script's clock; with the switch off, never.
#include <gtest/gtest.h>

#include "app_runner.hpp"
#include "temp_dir.hpp"
#include "times/prayer_times.hpp"

namespace {

const times::CivilDate kDay{2016, 1, 5};

// Makkah's Dhuhr that day, as "HH:MM" local time.
std::string makkah_dhuhr() {
  auto zone = [](times::Instant) { return 3L * 3600; };
  times::Settings s;
  s.method = times::Method::UmmAlQura;
  auto day = times::prayer_times(kDay, {21.4225, 39.8262}, s, zone);
  return times::clock_text(times::local_minute((*day)[times::Time::Dhuhr], zone).minute_of_day);
}

std::vector<test::Json> notifications(const test::Json& dump) {
  std::vector<test::Json> out;
  for (const test::Json& c : dump["calls"])
    if (c["service"] == "notifications") out.push_back(c);
  return out;
}

test::Run run_around_dhuhr(const std::string& switch_on) {
  test::TempDir data;
  data.write("app.ini", "[app]\n3=1\n1=" + switch_on +
                            "\n[Location]\nlatitude=21.4225\nlongitude=39.8262\ntimezone=Asia/Riyadh\n"
                            "name=مكة المكرمة\n[PrayerTimes]\nmethod=UmmAlQura\n");
  std::string dhuhr = makkah_dhuhr();
  int hour = std::stoi(dhuhr.substr(0, 2)), minute = std::stoi(dhuhr.substr(3));
  char clock[64];
  std::snprintf(clock, sizeof clock, "clock 2016-01-05T%02d:%02d:30\n", minute == 0 ? hour - 1 : hour,
                (minute + 59) % 60);
  // Half a minute before Dhuhr; a minute on; then ten more.
  return test::run_script(std::string(clock) + "frames 10\ndump before\nframes 3600\ndump at\nframes 36000\ndump after\n",
                          data.path, {"--fps", "60"});
}

TEST(OpenAppReminders, ThePrayersReminderIsShownOnceAtItsTime) {
  test::Run r = run_around_dhuhr("1");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(notifications(test::dump(r, "before")).empty());
  auto at = notifications(test::dump(r, "at"));
  ASSERT_EQ(at.size(), 1u) << test::dump(r, "at")["calls"];
  EXPECT_EQ(at[0]["op"], "notify");
  EXPECT_EQ(at[0]["args"], test::Json::array({"صلاة الظهر", "الظهر " + makkah_dhuhr() + " في مكة المكرمة"}));
  EXPECT_TRUE(notifications(test::dump(r, "after")).empty()) << "not twice";
}

TEST(OpenAppReminders, NoneWhileTheSwitchIsOff) {
  test::Run r = run_around_dhuhr("0");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(notifications(test::dump(r, "at")).empty());
  EXPECT_TRUE(notifications(test::dump(r, "after")).empty());
}

}  // namespace
