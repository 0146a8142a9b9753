// The screen controller: one per screen, the theme kept while dark, the
// keys, the title strip; and every screen's furniture draws existing strips.
#include "core/controller.hpp"

#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "app_runner.hpp"
#include "core/furniture.hpp"

namespace {

using test::AppFixture;
using test::Json;

// Has no Theme section, so besides opening the app it serves as the case where the theme setting
// is absent. Some tests hand it to AppFixture, others write it as app.ini for a scripted run.
constexpr const char* kLaterOpen = "[app]\n3=1\n";

// Both runs walk one app through the screens in id order, so a controller left over from the
// screen before would be counted as a second one. The loop relies on the ids from
// rm_menu_1_Difinition up to count being consecutive. The press held for three frames and then
// released makes the pressed look get drawn as well.
TEST(Controller, EveryScreenAfterTheStartHoldsExactlyOneAndDrawsOnlyKnownStrips) {
  for (const char* ini : {"[app]\n3=1\n", "[app]\n3=1\n[Theme]\nType=1\n"}) {
    AppFixture app(ini);
    EXPECT_FALSE(app.world().exists(type::Button_Parents)) << "the start screen needs none";
    for (rt::ScreenId s = screen::rm_menu_1_Difinition; s < screen::count; ++s) {
      app.enter(s);
      app.down(240, 400);
      app.frames(3);
      app.up();
      app.frames(2);
      EXPECT_EQ(app.world().all(type::Button_Parents).size(), 1u) << core::kScreenRows[s].name;
    }
    // Asked once per ini, after the last screen, so a failure lists the strips but not the screen
    // that wanted them.
    EXPECT_EQ(app.world().missing_strips(), std::vector<std::string>{});
  }
}

// Each screen gets its own app, because Escape on a topic screen ends it and nothing could be
// entered afterwards.
TEST(Controller, EscapeGoesBackOrEndsTheApp) {
  for (rt::ScreenId s = screen::rm_menu_1_Difinition; s < screen::count; ++s) {
    AppFixture app(kLaterOpen);
    app.enter(s);
    app.frames(2);
    app.key(rt::Key::Escape);
    app.frames(1);
    if (core::is_topic_screen(s)) {
      EXPECT_TRUE(app.world().ended()) << core::kScreenRows[s].name;
    } else {
      EXPECT_FALSE(app.world().ended()) << core::kScreenRows[s].name;
      EXPECT_EQ(app.world().screen(), core::back_from(s)) << core::kScreenRows[s].name;
    }
  }
  // The loop compares the world with back_from itself, so these two fixed pairs pin what the table
  // must answer.
  EXPECT_EQ(core::back_from(screen::rm_Quran), screen::rm_menu_1_Difinition);
  EXPECT_EQ(core::back_from(screen::rm_Choose_Place), screen::rm_Prayer_Settings);
}

TEST(Controller, EscapeEndsTheAppEvenWithTheDrawerOpen) {
  test::TempDir data;
  data.write("app.ini", kLaterOpen);
  // The second tap-free stretch of 20 frames follows the tap on the drawer's handle. Escape then
  // ends the app, so the run stops before "dump never" and its only snapshot is the one labelled
  // "end".
  auto r = test::run_script("frames 52\ntap 60 52\nframes 20\nkey Escape\nframes 1\ndump never\n", data.path);
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.trace["dumps"].size(), 1u) << "the run stops with a final snapshot";
  EXPECT_EQ(r.trace["dumps"][0]["label"], "end");
  EXPECT_EQ(r.trace["dumps"][0]["ended"], true);
  EXPECT_EQ(r.trace["dumps"][0]["screen"], "rm_menu_1_Difinition");
}

TEST(Controller, ADarkThemeIsWrittenOnEveryFrameALightOneNever) {
  struct Case {
    const char* ini;
    int writes;
  } cases[] = {{"[app]\n3=1\n[Theme]\nType=1\n", 10}, {"[app]\n3=1\n[Theme]\nType=0\n", 0}, {kLaterOpen, 0}};
  for (const Case& c : cases) {
    AppFixture app(c.ini);
    app.enter(screen::rm_About);
    // Entering the screen may write too; clearing here leaves just the ten frames below, so a
    // write on each frame gives exactly 10.
    app.ini().writes.clear();
    app.frames(10);
    EXPECT_EQ(app.ini().writes["Theme/Type"], c.writes) << c.ini;
    // The expected theme follows from the write count: 10 writes mean theme 1, none mean 0. A
    // missing Type must therefore act like Type=0.
    EXPECT_EQ(app.first<core::Controller>(type::Button_Parents)->theme, c.writes ? 1 : 0);
  }
}

TEST(Controller, RestartByRLooksAndSoundsLikeAFreshStart) {
  test::TempDir data;
  data.write("app.ini", kLaterOpen);
  // Enter comes first so that a sound exists for the restart to stop; without it the empty list
  // below would prove nothing.
  auto r =
      test::run_script("frames 55\nkey Enter\nframes 1\ndump clicked\nkey R\nframes 1\ndump restarted\n", data.path);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::dump(r, "clicked")["sounds"].size(), 1u);
  const Json& restarted = test::dump(r, "restarted");
  EXPECT_EQ(restarted["screen"], "rm_Boot");
  EXPECT_EQ(restarted["sounds"], Json::array()) << "every sound stopped";
  // The splash's welcome is drawn as on a fresh start, left and top aligned,
  // although the drawer's handle had centred all text.
  bool welcome = false;
  for (const Json& d : restarted["draws"])
    if (d["op"] == "text") {
      welcome = true;
      EXPECT_EQ(d["halign"], "left");
      EXPECT_EQ(d["valign"], "top");
    }
  // The frame in which R takes effect must hold no text at all. The run below goes one frame
  // further and checks the alignment there.
  EXPECT_FALSE(welcome) << "the restart frame drew the old screen";
  auto next = test::run_script("frames 55\nkey R\nframes 2\ndump\n", data.path);
  for (const Json& d : next.trace["dumps"][0]["draws"])
    if (d["op"] == "text") {
      EXPECT_EQ(d["halign"], "left");
    }
}

TEST(Controller, EnterRestartsTheClickEachTime) {
  test::TempDir data;
  data.write("app.ini", kLaterOpen);
  auto r = test::run_script("frames 55\ndump before\nkey Enter\nframes 1\ndump one\nkey Enter\nframes 1\ndump two\n",
                            data.path);
  ASSERT_EQ(r.status, 0) << r.err;
  // The whole list is compared, so an extra call or another order fails. In "two" the earlier play
  // is not repeated, and the stop has to come before the new play.
  EXPECT_EQ(test::dump(r, "one")["calls"], Json::parse(R"([{"service":"audio","op":"play","args":["aud_shot1",17]}])"));
  EXPECT_EQ(test::dump(r, "two")["calls"], Json::parse(R"([{"service":"audio","op":"stop","args":["aud_shot1"]},
                                                       {"service":"audio","op":"play","args":["aud_shot1",17]}])"));
  // Two presses leave one playing entry, not two overlapping ones.
  EXPECT_EQ(test::dump(r, "two")["sounds"], Json::parse(R"([{"name":"aud_shot1","state":"playing","priority":17}])"));
}

TEST(Controller, KeysOnTheStartScreenDoNothing) {
  test::TempDir data;
  auto r = test::run_script("frames 5\nkey Escape\nframes 1\nkey Enter\nframes 1\nkey R\nframes 1\ndump\n", data.path);
  const Json& d = r.trace["dumps"][0];
  EXPECT_EQ(d["screen"], "rm_Boot");
  // 5 + 1 + 1 + 1 frames make 8, so the count ran on through all three keys.
  EXPECT_EQ(d["frame"], 8) << "no restart: the splash goes on";
  for (const Json& c : d["calls"]) EXPECT_EQ(c["service"], "ads") << "no click: only the advertising set-up";
}

TEST(Furniture, TitleStripShowsTheScreensTitle) {
  // The number is both the Hud's Room and the frame drawn from the title strip. It is not the
  // screen id, so each pair is spelled out.
  const std::pair<rt::ScreenId, int> titles[] = {{screen::rm_menu_1_Difinition, 0},
                                                 {screen::rm_prayers_ablution, 1},
                                                 {screen::rm_QuranAnachid, 2},
                                                 {screen::rm_Settinges, 3},
                                                 {screen::rm_About, 4},
                                                 {screen::rm_menu_4_Conditions, 8},
                                                 {screen::rm_prayer_1_Subh, 9},
                                                 {screen::rm_prayer_5_ishaa, 13}};
  AppFixture app(kLaterOpen);
  // One app visits all the screens, so a title kept from the screen before would fail.
  for (auto [s, room] : titles) {
    app.enter(s);
    app.frames(1);
    EXPECT_EQ(app.first<core::Hud>(type::Hud)->Room, room) << core::kScreenRows[s].name;
    bool drawn = false;
    // The frame's ops are of several kinds; get_if gives null for those that are not sprites. One
    // draw matching frame, place and strip name is enough.
    for (auto& op : app.canvas().ops())
      if (auto* sp = std::get_if<platform::SpriteDraw>(&op))
        drawn |= sp->frame == room && sp->x == 240 && sp->y == 74 &&
                 app.canvas().art().strip(sp->strip).name == "spr_Button_Text_ar_Hud";
    EXPECT_TRUE(drawn) << core::kScreenRows[s].name;
  }
}

TEST(Furniture, PointerMarkersStayFewWhileTheButtonIsHeld) {
  AppFixture app(kLaterOpen);
  app.enter(screen::rm_About);
  app.down(100, 300);
  app.frames(30);
  // One new marker a frame, each living 5 frames, settles at 5 however long the hold; without the
  // removal there would be about 30 here.
  EXPECT_EQ(app.world().all(type::Scroll_Tab).size(), 5u) << "each removes itself after 5 frames";
  app.move(120, 310);
  app.frames(1);
  EXPECT_EQ(app.first(type::Scroll_Tab)->x, 120) << "it keeps to the pointer";
  app.up();
  // One frame more than a marker's life, so even the last one made has gone.
  app.frames(6);
  EXPECT_FALSE(app.world().exists(type::Scroll_Tab));
}

TEST(Furniture, BackdropIsMadeAtTheCentreAndShieldsOnlyTheHeader) {
  AppFixture app(kLaterOpen);
  app.enter(screen::rm_Quran);
  app.frames(1);
  auto images = app.world().all(type::image);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->x, 240);
  EXPECT_EQ(images[0]->y, 400);
  // The picture sits at (240, 400), yet that very point must not count as over it while y 100
  // does. Its touch area is thus smaller than what it shows, and presses in the middle reach the
  // screen's content. The Hider is probed the same way near the bottom: 770 is covered, 700 is
  // not.
  EXPECT_TRUE(app.world().point_over_any(type::image, 240, 100));
  EXPECT_FALSE(app.world().point_over_any(type::image, 240, 400));
  EXPECT_TRUE(app.world().point_over_any(type::Hider, 240, 770));
  EXPECT_FALSE(app.world().point_over_any(type::Hider, 240, 700));
}

}  // namespace
