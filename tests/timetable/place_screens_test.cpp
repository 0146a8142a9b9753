// The prayer-times settings and the place chooser, driven as a user taps
// them: a city found by typing its name on the chooser's keyboard, a point
// typed in digits, each setting's row moving to its next value, and Back.
#include <gtest/gtest.h>

#include "app/all_types.hpp"
#include "app_fixture.hpp"
#include "timetable/place_chooser.hpp"
#include "timetable/settings_rows.hpp"

namespace {

using timetable::CityButton;
using timetable::KeyButton;

// Presses the middle of the instance's hit box and lets go a frame later, so the game sees the
// press and the release in different frames. A failed ASSERT leaves only this helper, and the
// calling test goes on.
void tap(test::AppFixture& app, const rt::Instance& inst) {
  auto box = app.world().hit_box(inst);
  ASSERT_TRUE(box);
  app.down((box->x1 + box->x2) / 2, (box->y1 + box->y2) / 2);
  app.frames(1);
  app.up();
  app.frames(1);
}

// The active key that types or says `text`.
KeyButton* key(test::AppFixture& app, std::u32string_view text) {
  // The cast relies on all three types being KeyButtons. Only keys now in the world are found, so
  // letters of another layout need a tap on "ABC" or "123" first. Callers that dereference the
  // result at once must name a key that is there.
  for (rt::TypeId t : {type::Key_Letter, type::Key_Wide, type::Key_Space})
    for (rt::Instance* i : app.world().all(t))
      if (static_cast<KeyButton*>(i)->text == text) return static_cast<KeyButton*>(i);
  return nullptr;
}

void type_text(test::AppFixture& app, std::u32string_view text) {
  for (char32_t c : text) {
    // The key is looked up afresh for each character, so no pointer is held over the frames that a
    // tap runs.
    KeyButton* k = key(app, std::u32string(1, c));
    ASSERT_TRUE(k) << "no key for U+" << std::hex << unsigned(c);
    tap(app, *k);
  }
}

std::string query(test::AppFixture& app) {
  rt::FieldList f;
  // The query is taken from the chooser's first field by position. Putting another field before it
  // would break this helper, either by an exception from std::get or by returning the wrong text.
  app.first(type::Place_Chooser)->fields(f);
  return std::get<std::string>(f.items()[0].second);
}

std::vector<std::string> rows(test::AppFixture& app) {
  std::vector<std::string> out;
  // Each row must hold a city, since its pointer is followed unchecked.
  for (rt::Instance* i : app.world().all(type::City_Row)) out.push_back(static_cast<CityButton*>(i)->found.city->latin);
  return out;
}

std::string setting_value(test::AppFixture& app, rt::TypeId row) {
  rt::FieldList f;
  // As with the query, the shown value has to stay the row's first field.
  app.first(row)->fields(f);
  return std::get<std::string>(f.items()[0].second);
}

void open_chooser_from_times_screen(test::AppFixture& app) {
  app.enter(screen::rm_Prayer_Times);
  app.frames(2);
  app.tap_on(type::Times_Settings_Link);  // without a place it leads straight to the chooser
  app.frames(2);
  // This stops only the helper, so a test whose chooser did not open still runs on and fails
  // further down.
  ASSERT_EQ(app.world().screen(), screen::rm_Choose_Place);
}

TEST(PlaceChooser, ACityTypedInArabicIsKeptWithItsCountrysMethod) {
  test::AppFixture app("[app]\n3=1\n");
  open_chooser_from_times_screen(app);
  EXPECT_EQ(rows(app).size(), timetable::PlaceChooser::kRows) << "the most populous, before anything is typed";
  // The name is typed with a final ha, though the city's own name ends in ta marbuta.
  type_text(app, U"مكه");
  EXPECT_EQ(query(app), "مكه");
  ASSERT_FALSE(rows(app).empty());
  EXPECT_EQ(rows(app)[0], "Makkah");
  // The delete key takes off one whole letter and not one byte of its UTF-8 form: three letters
  // become two, and the proper ending is then typed in its place.
  tap(app, *key(app, U"حذف"));
  EXPECT_EQ(query(app), "مك");
  type_text(app, U"ة");
  // Choosing a row does everything at once: it writes the place, sets the method for the city's
  // country and goes back to the prayer times. The two frames after it let the change of screen
  // happen.
  tap(app, *app.world().first(type::City_Row));
  app.frames(2);
  EXPECT_EQ(app.world().screen(), screen::rm_Prayer_Times);
  std::string ini = app.ini_file();
  EXPECT_NE(ini.find("name=مكة المكرمة"), std::string::npos) << ini;
  EXPECT_NE(ini.find("timezone=Asia/Riyadh"), std::string::npos) << ini;
  EXPECT_NE(ini.find("latitude=21.43"), std::string::npos) << ini;
  EXPECT_NE(ini.find("method=UmmAlQura"), std::string::npos) << ini;
}

TEST(PlaceChooser, LatinLettersAndTypedCoordinates) {
  test::AppFixture app("[app]\n3=1\n");
  open_chooser_from_times_screen(app);
  tap(app, *key(app, U"ABC"));
  type_text(app, U"cairo");
  ASSERT_FALSE(rows(app).empty());
  EXPECT_EQ(rows(app)[0], "Cairo");
  // Five deletions, one for each letter of "cairo", so that the point is typed into an empty
  // query.
  for (int i = 0; i < 5; ++i) tap(app, *key(app, U"حذف"));
  EXPECT_EQ(query(app), "");

  tap(app, *key(app, U"123"));
  type_text(app, U"51.48 -0.01");
  // Text that reads as a point is not searched as a name. It gives a single row instead, found
  // through the nearest city.
  EXPECT_EQ(rows(app), (std::vector<std::string>{"London"})) << "the point, with the city nearest to it";
  tap(app, *app.world().first(type::City_Row));
  app.frames(2);
  std::string ini = app.ini_file();
  // The typed point itself is kept, not London's own coordinates; the city lends only its zone and
  // the method of its country. The line end in the text searched for makes sure that no further
  // digits follow.
  EXPECT_NE(ini.find("latitude=51.48\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("longitude=-0.01\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("timezone=Europe/London"), std::string::npos) << ini;
  EXPECT_NE(ini.find("method=MuslimWorldLeague"), std::string::npos) << ini;
}

TEST(PlaceChooser, NothingFoundShowsNoRowAndTheQueryIsBounded) {
  test::AppFixture app("[app]\n3=1\n");
  open_chooser_from_times_screen(app);
  type_text(app, U"ظظظ");
  EXPECT_TRUE(rows(app).empty());
  app.frames(1);
  // Three letters are already typed, so these taps go eight past the limit. The surplus ones must
  // be ignored without replacing or clearing what is there.
  for (size_t i = 0; i < timetable::PlaceChooser::kMaxQuery + 5; ++i) tap(app, *key(app, U"ظ"));
  // The limit counts characters but size() counts bytes, and this letter takes two in UTF-8, so
  // the limit is multiplied by the letter's own length.
  EXPECT_EQ(query(app).size(), timetable::PlaceChooser::kMaxQuery * std::string("ظ").size());
  EXPECT_EQ(app.ini_file().find("[Location]"), std::string::npos) << "nothing kept until a row is chosen";
}

TEST(TimesSettings, EachRowMovesToItsNextValueAndKeepsIt) {
  test::AppFixture app(
      "[app]\n3=1\n[Location]\nlatitude=21.4225\nlongitude=39.8262\ntimezone=Asia/Riyadh\nname=مكة المكرمة\n");
  app.enter(screen::rm_Prayer_Times);
  app.frames(2);
  app.tap_on(type::Times_Settings_Link);
  app.frames(2);
  // With a place already in app.ini the same link opens the settings and not the chooser.
  ASSERT_EQ(app.world().screen(), screen::rm_Prayer_Settings);
  EXPECT_EQ(setting_value(app, type::Setting_Place), "مكة المكرمة");

  struct Case {
    rt::TypeId row;
    const char* stored;  // in app.ini after the tap
    const char* shown;
  } cases[] = {
      {type::Setting_Method, "method=Egyptian", "الهيئة المصرية العامة للمساحة"},
      {type::Setting_Madhab, "madhab=Hanafi", "الحنفية: ظل الشيء مثلاه"},
      {type::Setting_High_Latitude, "highLatitudeRule=SeventhOfTheNight", "سُبع الليل"},
      {type::Setting_Hijri_Correction, "hijriCorrection=1", "زيادة يوم"},
      {type::Setting_Hijri_Correction, "hijriCorrection=2", "زيادة يومين"},
      {type::Setting_Hijri_Correction, "hijriCorrection=-2", "نقص يومين"},
      {type::Setting_Remind_Before, "remindBefore=5", "قبل 5 دقائق"},
      {type::Setting_Remind_Before, "remindBefore=10", "قبل 10 دقائق"},
      {type::Setting_Remind_Before, "remindBefore=15", "قبل 15 دقيقة"},
  };
  // The cases run in order on one app, each tap going on from the last. The Hijri correction goes
  // 0, 1, 2 and then round to -2, and the reminder 0, 5, 10, 15, so moving a case changes what the
  // next one should expect.
  for (const Case& c : cases) {
    app.tap_on(c.row);
    // The file is read right after the tap, so each change must be written at once and not when
    // the screen is left.
    EXPECT_NE(app.ini_file().find(c.stored), std::string::npos) << c.stored;
    EXPECT_EQ(setting_value(app, c.row), c.shown);
  }
  // The last method leads round to the first.
  for (int i = 0; i < 11; ++i) app.tap_on(type::Setting_Method);
  // The first case left the method at Egyptian, the second of twelve. Eleven more taps make twelve
  // in all, a full round back to the start.
  EXPECT_NE(app.ini_file().find("method=MuslimWorldLeague"), std::string::npos);

  // The place row leads to the chooser; Back from there to the settings,
  // and from them to the prayer times.
  app.tap_on(type::Setting_Place);
  app.frames(2);
  EXPECT_EQ(app.world().screen(), screen::rm_Choose_Place);
  app.tap_on(type::Button_Back);
  app.frames(2);
  EXPECT_EQ(app.world().screen(), screen::rm_Prayer_Settings);
  // The chooser was left by its button and the settings are left by the Escape key, so both ways
  // of going back are covered.
  app.key(rt::Key::Escape);
  app.frames(2);
  EXPECT_EQ(app.world().screen(), screen::rm_Prayer_Times);
}

}  // namespace
