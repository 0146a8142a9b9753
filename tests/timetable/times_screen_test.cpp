// The prayer-times screen: reached from the drawer's sixth item, it shows
// the stored place's times of the day by the wall clock, the next one
// marked with a countdown, and says so when no place is set.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/all_types.hpp"
#include "app_fixture.hpp"
#include "platform/utf8.hpp"
#include "text/arabic.hpp"
#include "times/solar.hpp"

namespace {

constexpr const char* kMakkah =
    "[Location]\nlatitude=21.427009\nlongitude=39.828685\ntimezone=Asia/Riyadh\nname=Makkah\n"
    "[PrayerTimes]\nmethod=UmmAlQura\n";

std::vector<platform::TextDraw> texts(test::AppFixture& app) {
  std::vector<platform::TextDraw> out;
  for (const auto& op : app.canvas().ops())
    if (auto* t = std::get_if<platform::TextDraw>(&op)) out.push_back(*t);
  return out;
}

// The text as the app draws it: shaped, in drawing order.
std::string shown(const std::u32string& text) { return platform::encode_utf8(text::adjust_arabic_text(text)); }

bool draws(test::AppFixture& app, const std::string& text) {
  auto all = texts(app);
  return std::any_of(all.begin(), all.end(), [&](const platform::TextDraw& t) { return t.text == text; });
}

// Seconds since 1970 UTC of a time in Makkah (UTC+3).
double makkah(int y, int mo, int d, int h, int mi) {
  return double(times::days_from_civil({y, mo, d})) * 86400 + (h - 3) * 3600 + mi * 60;
}

void open_times_screen(test::AppFixture& app) {
  app.pass_splash();
  app.open_drawer();
  app.tap_on(type::Button_Prayer_Times);
  app.frames(3);
}

TEST(TimesScreen, TheDrawersSixthItemLeadsToItAndBackLeaves) {
  test::AppFixture app("[app]\n3=1\n");
  open_times_screen(app);
  EXPECT_EQ(app.world().screen(), screen::rm_Prayer_Times);
  EXPECT_TRUE(app.world().exists(type::Prayer_Times_Panel));
  EXPECT_TRUE(draws(app, shown(U"لم يُحدَّد المكان بعد"))) << "no place yet";
  app.key(rt::Key::Escape);
  app.frames(3);
  EXPECT_NE(app.world().screen(), screen::rm_Prayer_Times);
}

TEST(TimesScreen, ShowsTheDaysTimesAndTheNextOneByTheWallClock) {
  test::AppFixture app(std::string("[app]\n3=1\n") + kMakkah);
  // The day of the official Makkah timetable's first row.
  app.clock().set(makkah(2016, 1, 5, 13, 0));
  open_times_screen(app);
  for (const char* time : {"05:38", "07:00", "12:26", "15:31", "17:52", "19:22"}) EXPECT_TRUE(draws(app, time)) << time;
  EXPECT_TRUE(draws(app, "Makkah"));
  EXPECT_TRUE(draws(app, shown(U"الموافق 25 ربيع الأول 1437 هـ")));
  EXPECT_TRUE(draws(app, shown(U"الثلاثاء 5 يناير 2016")));
  // Asr is next: the countdown runs with the clock.
  const std::string after = shown(U"بعد");
  auto countdown = [&] {
    for (const auto& t : texts(app))
      if (t.text.find(after) != std::string::npos) return t.text;
    return std::string();
  };
  std::string before = countdown();
  EXPECT_NE(before.find(shown(U"العصر")), std::string::npos) << before;
  EXPECT_NE(before.find("2:30:"), std::string::npos) << before;
  // Past Isha the next is tomorrow's Fajr; past midnight, the next day's times.
  app.clock().set(makkah(2016, 1, 5, 20, 0));
  app.frames(1);
  EXPECT_NE(countdown().find(shown(U"الفجر")), std::string::npos) << countdown();
  app.clock().set(makkah(2016, 1, 6, 0, 30));
  app.frames(1);
  EXPECT_TRUE(draws(app, shown(U"الأربعاء 6 يناير 2016")));
  EXPECT_TRUE(draws(app, "05:39")) << "the sixth of January's Fajr";
}

// Each prayer page tells its prayer's time today and leads to the screen.
TEST(TimesScreen, EachPrayerPageTellsItsTimeTodayAndLeadsToTheScreen) {
  const std::pair<rt::TypeId, const char32_t*> pages[] = {
      {type::Button_Subh, U"وقت الفجر اليوم 05:38"},   {type::Button_Duhr, U"وقت الظهر اليوم 12:26"},
      {type::Button_Asr, U"وقت العصر اليوم 15:31"},    {type::Button_maghrib, U"وقت المغرب اليوم 17:52"},
      {type::Button_ishaa, U"وقت العشاء اليوم 19:22"},
  };
  test::AppFixture app(std::string("[app]\n3=1\n") + kMakkah);
  app.clock().set(makkah(2016, 1, 5, 9, 0));
  app.pass_splash();
  app.tap_on(type::Button_PrayersList);
  app.frames(3);
  for (auto [tab, said] : pages) {
    app.tap_on(tab);
    app.frames(3);
    EXPECT_TRUE(draws(app, shown(said))) << app.world().screen_name();
  }
  app.tap_on(type::Prayer_Time_Link);
  app.frames(3);
  EXPECT_EQ(app.world().screen(), screen::rm_Prayer_Times);

  test::AppFixture nowhere("[app]\n3=1\n");
  nowhere.pass_splash();
  nowhere.tap_on(type::Button_PrayersList);
  nowhere.frames(3);
  EXPECT_TRUE(draws(nowhere, shown(U"مواقيت الصلاة"))) << "the link alone, without a place";
}

}  // namespace
