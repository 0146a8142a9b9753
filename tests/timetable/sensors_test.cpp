// Where a platform tells the device's position and heading (a browser):
// "my location" in the place chooser, answered or refused, and the qibla
// dial turning with the compass.
#include <gtest/gtest.h>

#include <cmath>

#include "app/all_types.hpp"
#include "app_fixture.hpp"
#include "text/arabic.hpp"
#include "times/angles.hpp"
#include "times/qibla.hpp"
#include "timetable/place_chooser.hpp"

namespace {

// Runs the place chooser and the qibla dial through the whole app, with a scripted sensor source
// in place of a device. Each test makes a FakeSensors first and hands its address to the
// AppFixture, so the sensors outlive the app that reads them. For a position, a tap raises the
// request count, the test then fills in the answer, and later frames pick it up. For the compass,
// the heading is set before the app is built. Results are read from the screen, the settings text,
// the recorded calls and the canvas operations.
class FakeSensors : public platform::Sensors {
 public:
  bool can_locate() const override { return true; }
  void request_position() override { ++requests; }
  // The exchange empties the answer as it hands it over, so one report is delivered once and later
  // takes find nothing, just as during the wait.
  std::optional<platform::PositionReport> take_position() override { return std::exchange(answer, std::nullopt); }
  std::optional<double> heading() const override { return compass; }

  int requests = 0;
  std::optional<platform::PositionReport> answer;  // given at the next take
  std::optional<double> compass;
};

void open_chooser(test::AppFixture& app) {
  app.enter(screen::rm_Choose_Place);
  app.frames(2);
}

// Asks for "my location": the chooser's first row before anything is typed.
void ask_for_my_location(test::AppFixture& app) {
  auto* here = app.first<timetable::CityButton>(type::City_Row);
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_TRUE(here && here->found.here);
  app.tap_on(type::City_Row);
}

TEST(MyLocation, IsChosenWhenThePlatformAnswersWithTheNearestCitysZone) {
  FakeSensors sensors;
  test::AppFixture app("[app]\n3=1\n", 60, "", &sensors);
  open_chooser(app);
  ask_for_my_location(app);
  EXPECT_EQ(sensors.requests, 1);
  app.frames(5);
  EXPECT_EQ(app.world().screen(), screen::rm_Choose_Place) << "waiting for the answer";
  sensors.answer = platform::PositionReport{24.4672, 39.6112, ""};
  app.frames(3);
  EXPECT_EQ(app.world().screen(), screen::rm_Prayer_Times);
  std::string ini = app.ini_file();
  EXPECT_NE(ini.find("latitude=24.4672"), std::string::npos) << ini;
  // The test supplied no zone or name, so finding them here shows that the app worked them out
  // from the coordinates.
  EXPECT_NE(ini.find("timezone=Asia/Riyadh"), std::string::npos) << ini;
  EXPECT_NE(ini.find("name=قرب المدينة المنورة"), std::string::npos) << ini;
}

TEST(MyLocation, ARefusalIsSaidAndNothingIsKept) {
  FakeSensors sensors;
  test::AppFixture app("[app]\n3=1\n", 60, "", &sensors);
  open_chooser(app);
  // Drops the calls recorded while the chooser opened, so the loop below sees only those that
  // follow the request.
  app.calls().take();
  ask_for_my_location(app);
  sensors.answer = platform::PositionReport{0, 0, "User denied Geolocation"};
  // Capturing must begin before the frames, since the message is printed while they run.
  testing::internal::CaptureStderr();
  app.frames(3);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("the position is not known: User denied Geolocation"),
            std::string::npos);
  EXPECT_EQ(app.world().screen(), screen::rm_Choose_Place);
  bool told = false;
  for (const platform::Call& c : app.calls().take())
    told = told || (c.service == "message" && c.op == "show");
  EXPECT_TRUE(told) << "a toast says so";
  EXPECT_EQ(app.ini_file().find("[Location]"), std::string::npos);
}

// The bearing of the Kaaba mark from the dial's centre, as drawn.
double kaaba_mark_bearing(test::AppFixture& app) {
  platform::StripId dial = app.world().strip("spr_Qibla_Dial");
  std::optional<std::pair<double, double>> centre, kaaba;
  for (const auto& op : app.canvas().ops()) {
    if (auto* s = std::get_if<platform::SpriteDraw>(&op); s && s->strip == dial) centre = {s->x, s->y};
    // The mark is recognised by its size alone, a 10 by 10 rectangle, so this test must follow if
    // that size changes.
    if (auto* r = std::get_if<platform::RectDraw>(&op); r && std::abs(r->x2 - r->x1 - 10) < 1e-9 && r->y2 - r->y1 == 10)
      kaaba = {(r->x1 + r->x2) / 2, (r->y1 + r->y2) / 2};
  }
  EXPECT_TRUE(centre && kaaba);
  // NAN makes the caller's EXPECT_NEAR fail too, and the empty optionals are not read.
  if (!centre || !kaaba) return NAN;
  // Screen y grows downwards, hence centre minus mark for the upward part. The angle runs
  // clockwise from the top: a mark straight to the right gives 90, one straight to the left gives
  // -90, returned as 270.
  double b = times::degrees(std::atan2(kaaba->first - centre->first, centre->second - kaaba->second));
  return b < 0 ? b + 360 : b;
}

TEST(QiblaDial, PointsToTheQiblaAndTurnsWithTheCompass) {
  const std::string cairo =
      "[app]\n3=1\n[Location]\nlatitude=30.0444\nlongitude=31.2357\ntimezone=Africa/Cairo\nname=القاهرة\n";
  double qibla = times::qibla(30.0444, 31.2357);
  // The dial turns against the heading. From Cairo the qibla is about 136 degrees, so heading 90
  // puts the mark near 46; heading 200 gives -64, and the added 360 brings it to 296, within the
  // helper's range.
  struct Case {
    std::optional<double> heading;
    double drawn;  // where the mark stands on the screen, from its top
  } cases[] = {{std::nullopt, qibla}, {0, qibla}, {90, qibla - 90}, {200, qibla - 200 + 360}};
  for (const Case& c : cases) {
    FakeSensors sensors;
    sensors.compass = c.heading;
    test::AppFixture app(cairo, 60, "", &sensors);
    app.enter(screen::rm_Prayer_Times);
    app.frames(2);
    EXPECT_NEAR(kaaba_mark_bearing(app), c.drawn, 0.5) << c.heading.value_or(-1);
  }
}

}  // namespace
