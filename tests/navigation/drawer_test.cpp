// The drawer through the headless harness: how the handle moves frame by
// frame, its limits, the list and Back buttons, and the items.
#include "navigation/drawer.hpp"

#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "app_runner.hpp"

namespace {

using test::Json;

// Past the splash (a later open) and settled on the first topic screen.
const std::string kSettled = "frames 50\nframes 3\n";

std::string dumps(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "frames 1\ndump " + std::to_string(i) + "\n";
  return s;
}

// The handle's x in each numbered dump.
std::vector<double> handle_xs(const test::Run& r, int n) {
  std::vector<double> out;
  for (int i = 1; i <= n; ++i) {
    auto h = test::instances(test::dump(r, std::to_string(i)), "sound_slider");
    out.push_back(h.empty() ? -1 : h[0]["x"].get<double>());
  }
  return out;
}

test::Run later_open(const std::string& script) {
  test::TempDir data;
  data.write("app.ini", "[app]\n3=1\n");
  data.write("config.toml", "[ads]\nbanner_unit = \"unit-b\"\n");
  return test::run_script(kSettled + script, data.path, {"--config", data.file("config.toml")});
}

TEST(Drawer, HandleMovesFrameByFrameAfterEachGesture) {
  struct Case {
    const char* what;
    std::string gesture;  // ends with the frame of the release (or of the tap)
    std::vector<double> xs;
  } cases[] = {
      {"open by the list button",
       "down 60 52\nframes 1\nup\n",
       {86, 116, 146, 176, 206, 256, 306, 356, 406, 456, 421, 421}},
      // The finger takes the handle 24 right of its centre and leaves it, so
      // the handle follows 24 behind the finger.
      {"a drag released at 60", "down 70 400\nframes 1\nmove 84 400\nframes 1\nup\n", {50, 40, 46, 46}},
      {"a drag released at 395", "down 70 400\nframes 1\nmove 419 400\nframes 1\nup\n", {405, 415, 425, 421, 421}},
      {"released at exactly 200 closes", "down 70 400\nframes 1\nmove 224 400\nframes 1\nup\n", {190, 180}},
      {"released at 201 opens", "down 70 400\nframes 1\nmove 225 400\nframes 1\nup\n", {211, 221}},
      {"dragged beyond the right limit stops at it, then snaps open",
       "down 70 400\nframes 1\nmove 470 400\nframes 1\ndump held\nup\n",
       {412, 422, 421}},
      {"a finger moving within the handle leaves it still",
       "down 40 400\nframes 1\nmove 60 400\nframes 1\ndump held within\nup\n",
       {46}},
  };
  for (const Case& c : cases) {
    auto r = later_open(c.gesture + dumps(int(c.xs.size())));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(handle_xs(r, int(c.xs.size())), c.xs) << c.what;
    if (auto held = test::dump(r, "held"); held.is_object()) {
      EXPECT_EQ(test::instances(held, "sound_slider")[0]["x"], 402) << "the track's right limit";
    }
    if (auto held = test::dump(r, "held within"); held.is_object()) {
      EXPECT_EQ(test::instances(held, "sound_slider")[0]["x"], 46);
    }
  }
}

TEST(Drawer, TrackLimitsComeFromItsImage) {
  auto r = later_open("dump\n");
  auto track = test::instances(r.trace["dumps"][0], "sound_bar");
  ASSERT_EQ(track.size(), 1u);
  EXPECT_EQ(track[0]["fields"]["leftLimit"], -23);
  EXPECT_EQ(track[0]["fields"]["rightLimit"], 402);
}

// A press on the track puts the handle at the pointer plus the offset it
// was last held at (16: held at 30 with the handle at 46).
TEST(Drawer, APressOnTheTrackKeepsTheLastGrabOffset) {
  auto r = later_open("down 30 400\nframes 1\nup\nframes 1\ndown 5 400\nframes 1\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto handle = test::instances(r.trace["dumps"][0], "sound_slider");
  ASSERT_EQ(handle.size(), 1u);
  EXPECT_EQ(handle[0]["fields"]["xx"], 16);
  EXPECT_EQ(handle[0]["x"], 21);
}

TEST(Drawer, TapOnTheOpenHandleClosesFastThenSnaps) {
  auto r = later_open("tap 60 52\nframes 12\ntap 421 400\n" + dumps(8));
  // Held, the handle is put within the track's limits (402); the fast close
  // takes 50 a frame from there, 302 after the tap, until below 150, and the
  // snap takes over one frame later.
  EXPECT_EQ(handle_xs(r, 8), (std::vector<double>{252, 202, 152, 102, 102, 92, 82, 72}));
  auto panel = test::instances(later_open("tap 60 52\nframes 12\ntap 421 400\nframes 60\ndump\n").trace["dumps"][0],
                               "Heather_Menu");
  EXPECT_EQ(panel[0]["fields"]["hide"], 1);
}

TEST(Drawer, ListButtonShowsOnlyWhileClosed) {
  auto r = later_open(
      "dump closed\ntap 60 52\nframes 1\ndump opening\nframes 40\ndump open\ntap 421 400\nframes 40\n"
      "dump closed again\n");
  EXPECT_EQ(test::instances(test::dump(r, "closed"), "Button_List").size(), 1u);
  EXPECT_TRUE(test::instances(test::dump(r, "opening"), "Button_List").empty());
  EXPECT_TRUE(test::instances(test::dump(r, "open"), "Button_List").empty());
  EXPECT_EQ(test::instances(test::dump(r, "closed again"), "Button_List").size(), 1u);
}

TEST(Drawer, ItemsAppearWithIconsAndLabelsOnceOpen) {
  auto r = later_open("dump closed\ntap 60 52\nframes 12\ndump open\n");
  EXPECT_TRUE(test::instances(test::dump(r, "closed"), "Button_Home").empty());
  const Json& open = test::dump(r, "open");
  const char* items[] = {"Button_Home", "Button_prayers_ablution", "Button_Quran", "Button_Settinges", "Button_About"};
  const double ys[] = {200, 278, 356, 440, 520};
  for (int k = 0; k < 5; ++k) {
    auto item = test::instances(open, items[k]);
    ASSERT_EQ(item.size(), 1u) << items[k];
    EXPECT_EQ(item[0]["x"], 184) << "the panel's x: the handle's 421 - 237";
    EXPECT_EQ(item[0]["y"], ys[k]);
    bool icon = false, label = false;
    for (const Json& d : open["draws"]) {
      if (d["op"] != "sprite" || d["frame"] != k || d["y"] != ys[k]) continue;
      icon |= d["strip"] == "icons_hider_Menu" && d["x"] == 184 - 135;
      label |= d["strip"] == "spr_Button_Text_ar" && d["x"] == 184;
    }
    EXPECT_TRUE(icon && label) << items[k];
  }
  EXPECT_EQ(test::instances(open, "Button_Home")[0]["frame"], 3) << "the current item";
}

TEST(Drawer, ItemsLeadToTheirSectionsAndHomeStaysPut) {
  struct Case {
    const char* item;
    const char* screen;
  } cases[] = {{"Button_Home", "rm_menu_1_Difinition"},
               {"Button_prayers_ablution", "rm_prayers_ablution"},
               {"Button_Quran", "rm_Quran"},
               {"Button_Settinges", "rm_Settinges"},
               {"Button_About", "rm_About"}};
  for (const Case& c : cases) {
    auto r = later_open(std::string("tap 60 52\nframes 12\ntap-on ") + c.item + "\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.trace["dumps"][0]["screen"], c.screen) << c.item;
  }
}

TEST(Drawer, ItemsActOnlyFrom357) {
  for (double at : {356.0, 357.0}) {
    test::AppFixture app("[app]\n3=1\n");
    app.pass_splash();
    app.frames(3);
    auto* handle = app.first<navigation::Handle>(type::sound_slider);
    handle->x = 300;  // opened far enough for the items to be made
    app.down(240, 356);
    app.frames(2);
    ASSERT_TRUE(app.world().exists(type::Button_Quran));
    double over_item = app.first(type::Button_Quran)->x + 100;
    app.up();
    app.frames(1);
    // The drawer is in motion; the snap moves it by 10 before the item looks.
    handle->x = at - 10;
    app.down(over_item, 356);
    app.frames(1);
    handle->x = at - 10;
    app.up();
    app.frames(1);
    // (Leaving the screen removes the handle with the rest of it.)
    if (at < 357) {
      EXPECT_EQ(handle->x, at);
    }
    EXPECT_EQ(app.world().screen(), at >= 357 ? screen::rm_Quran : screen::rm_menu_1_Difinition) << at;
  }
}

TEST(Drawer, OnPrayerScreensNothingMovesIt) {
  test::AppFixture app("[app]\n3=1\n");
  app.enter(screen::rm_prayer_3_Asr);
  app.frames(5);
  EXPECT_EQ(app.world().all(type::sound_bar).size(), 1u);
  EXPECT_EQ(app.world().all(type::sound_slider).size(), 1u);
  EXPECT_EQ(app.world().all(type::Heather_Menu).size(), 1u);
  auto* handle = app.first(type::sound_slider);
  EXPECT_EQ(handle->x, -23) << "it stays at the track's left limit";
  for (auto [x, y] : {std::pair{-10.0, 400.0}, {40.0, 400.0}, {60.0, 74.0}}) {
    app.down(x, y);
    app.frames(1);
    app.move(300, y);
    app.frames(2);
    app.up();
    app.frames(20);
    EXPECT_EQ(handle->x, -23);
    EXPECT_FALSE(app.world().exists(type::Button_Home));
  }
  EXPECT_EQ(app.world().all(type::Heather_Menu).size(), 1u) << "one panel, whatever the frames spent";
}

TEST(Drawer, ANewLearningScreenStartsWithItsDrawerClosed) {
  test::AppFixture app("[app]\n3=1\n");
  app.open_drawer();
  ASSERT_EQ(app.first(type::sound_slider)->x, navigation::kOpen);
  app.world().go_to(screen::rm_menu_2_Types);
  app.frames(4);
  EXPECT_EQ(app.first(type::sound_slider)->x, navigation::kClosed);
  EXPECT_EQ(app.first<navigation::Panel>(type::Heather_Menu)->hide, 1);
}

TEST(Drawer, OtherScreensKeepTheDrawerPartsOff) {
  test::AppFixture app("[app]\n3=1\n");
  for (rt::ScreenId s : {screen::rm_Quran, screen::rm_Settinges, screen::rm_About, screen::rm_prayers_ablution}) {
    app.enter(s);
    app.frames(3);
    for (rt::TypeId t : {type::sound_slider, type::Heather_Menu, type::Button_Home})
      EXPECT_FALSE(app.world().exists(t));
  }
}

TEST(BackButton, LeadsToTheFirstTopicScreenAndReaddsTheBanner) {
  auto r =
      later_open("tap 60 52\nframes 12\ntap-on Button_Quran\nframes 2\ndump quran\ntap-on Button_Back\ndump back\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::dump(r, "quran")["screen"], "rm_Quran");
  const Json& back = test::dump(r, "back");
  EXPECT_EQ(back["screen"], "rm_menu_1_Difinition");
  // The re-add on the release, then the banner of the screen entered.
  const Json banner = Json::parse(R"({"service": "ads", "op": "add_banner", "args": ["unit-b", 6]})");
  EXPECT_EQ(back["calls"], Json::array({banner, banner}));
}

}  // namespace
