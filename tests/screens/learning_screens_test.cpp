// The prayer lessons, the prayer screens, ablution and About: pages that
// follow the page slider, the tabs, and the buttons that travel with the
// pages.
#include <gtest/gtest.h>

#include "app/wiring.hpp"
#include "app_fixture.hpp"
#include "app_runner.hpp"
#include "navigation/scrolling.hpp"

namespace {

using test::AppFixture;
using test::Json;

constexpr const char* kLaterOpen = "[app]\n3=1\n";

TEST(Pages, FollowThePageSlider) {
  struct Case {
    rt::ScreenId screen;
    rt::TypeId page;
    double slider;
    double page_y;
    std::vector<std::pair<rt::TypeId, double>> buttons;
  } cases[] = {
      // 1100 tall: y = 700 - slider, even beyond the slider's limits.
      {screen::rm_menu_1_Difinition, type::Difinition_Texture, 150, 550, {}},
      {screen::rm_menu_1_Difinition, type::Difinition_Texture, 400, 300, {}},
      // 2100 tall: the travel from 190 stretched by 1510 / 510, to whole
      // pixels: 190 + 210 * 2.96 = 811.8.
      {screen::rm_menu_3_Steps, type::Steps_Texture, 190, 510, {}},
      {screen::rm_menu_3_Steps, type::Steps_Texture, 400, 700 - 812, {}},
      // 1200 and 1980 tall, with y = 600 - the stretched slider: at the
      // slider's end, 600 - (190 + 610) and 600 - (190 + 1390).
      {screen::rm_About,
       type::About_Texture,
       700,
       -200,
       {{type::Button_Check_Update, 46}, {type::Button_Features_Update, 130}}},
      {screen::rm_prayers_ablution,
       type::Ablutions_Texture,
       190,
       410,
       {{type::Button_Ablutions_Kids, 686}, {type::Button_Ablutions_Adult, 775}}},
      {screen::rm_prayers_ablution,
       type::Ablutions_Texture,
       700,
       -980,
       {{type::Button_Ablutions_Kids, -704}, {type::Button_Ablutions_Adult, -615}}},
  };
  for (const Case& c : cases) {
    AppFixture app(kLaterOpen);
    app.enter(c.screen);
    app.frames(1);
    app.first(type::page_slider)->y = c.slider;
    app.frames(1);
    EXPECT_EQ(app.first(c.page)->y, c.page_y) << core::kScreenRows[c.screen].name;
    EXPECT_EQ(app.first(c.page)->x, 240);
    for (auto [button, y] : c.buttons) {
      EXPECT_EQ(app.first(button)->y, y) << app::type_name(button);
      EXPECT_EQ(app.first(button)->x, 240);
    }
  }
}

TEST(Pages, ShowTheirTopAtTheHeaderAndTheirEndAtTheBannerOverTheSlidersTravel) {
  struct Case {
    rt::ScreenId screen;
    rt::TypeId page;
  } cases[] = {
      {screen::rm_menu_1_Difinition, type::Difinition_Texture}, {screen::rm_menu_2_Types, type::Types_Texture},
      {screen::rm_menu_3_Steps, type::Steps_Texture},           {screen::rm_menu_4_Conditions, type::Conditions_Texture},
      {screen::rm_About, type::About_Texture},                  {screen::rm_prayers_ablution, type::Ablutions_Texture},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(core::kScreenRows[c.screen].name);
    AppFixture app(kLaterOpen);
    app.enter(c.screen);
    app.frames(1);
    auto* slider = app.first<navigation::ScrollSlider>(type::page_slider);
    ASSERT_NE(slider, nullptr);
    rt::Instance* page = app.first(c.page);
    const platform::Strip& strip = app.canvas().art().strip(page->sprite);
    slider->y = slider->DownLimit;
    app.frames(1);
    EXPECT_EQ(page->y - strip.origin_y, 150) << "the top edge at the header band's foot";
    slider->y = slider->UpLimit;
    app.frames(1);
    EXPECT_EQ(page->y - strip.origin_y + strip.height, 740) << "the bottom edge at the banner band";
  }
}

TEST(Pages, ButtonsAreMadeBelowTheirPage) {
  // Made while the page stands at -190 (the slider at its start), before
  // any update: the About buttons at +500 and +330, the ablution ones at
  // +246 and +330.
  struct Case {
    rt::ScreenId screen;
    std::vector<std::pair<rt::TypeId, double>> made_at;
  } cases[] = {
      {screen::rm_About, {{type::Button_Check_Update, 310}, {type::Button_Features_Update, 140}}},
      {screen::rm_prayers_ablution, {{type::Button_Ablutions_Kids, 56}, {type::Button_Ablutions_Adult, 140}}},
  };
  for (const Case& c : cases) {
    AppFixture app(kLaterOpen);
    app.enter(c.screen);
    for (auto [button, y] : c.made_at) EXPECT_EQ(app.first(button)->y, y) << app::type_name(button);
  }
}

TEST(Tabs, EachLeadsToItsScreenWhereItShowsFrameThree) {
  struct Case {
    std::string from_tab;  // the tab that leads to the screen holding `tab`
    std::string tab;
    std::string screen;
  } cases[] = {
      {"", "Button_Types", "rm_menu_2_Types"},
      {"", "Button_Steps", "rm_menu_3_Steps"},
      {"", "Button_Conditions", "rm_menu_4_Conditions"},
      {"Button_Types", "Button_Difinition", "rm_menu_1_Difinition"},
      {"Button_PrayersList", "Button_Duhr", "rm_prayer_2_Duhr"},
      {"Button_PrayersList", "Button_Asr", "rm_prayer_3_Asr"},
      {"Button_PrayersList", "Button_maghrib", "rm_prayer_4_maghrib"},
      {"Button_PrayersList", "Button_ishaa", "rm_prayer_5_ishaa"},
      {"Button_Types", "Button_PrayersList", "rm_prayer_1_Subh"},
  };
  for (const Case& c : cases) {
    test::TempDir data;
    data.write("app.ini", kLaterOpen);
    std::string script = "frames 52\n";
    if (!c.from_tab.empty()) script += "tap-on " + c.from_tab + "\nframes 1\n";
    script += "tap-on " + c.tab + "\nframes 1\ndump there\n";
    auto r = test::run_script(script, data.path);
    ASSERT_EQ(r.status, 0) << c.tab << ": " << r.err;
    const Json& there = test::dump(r, "there");
    EXPECT_EQ(there["screen"], c.screen) << c.tab;
    std::string own = c.tab == "Button_PrayersList" ? "Button_Subh" : c.tab;
    auto tab = test::instances(there, own);
    ASSERT_EQ(tab.size(), 1u) << own;
    EXPECT_EQ(tab[0]["frame"], 3) << own << " on its own screen";
  }
}

TEST(Tabs, OnItsOwnScreenATabShowsFrameThreeAndDoesNotReloadIt) {
  test::TempDir data;
  data.write("app.ini", kLaterOpen);
  auto r = test::run_script(
      "frames 52\ntap-on Button_Steps\nframes 1\ndump steps\ndown 250 124\nframes 3\ndump held\n"
      "up\nframes 2\ndump released\n",
      data.path);
  ASSERT_EQ(r.status, 0) << r.err;
  int id = test::instances(test::dump(r, "steps"), "Button_Steps")[0]["id"];
  EXPECT_EQ(test::instances(test::dump(r, "held"), "Button_Steps")[0]["frame"], 3) << "even while held";
  auto after = test::instances(test::dump(r, "released"), "Button_Steps");
  EXPECT_EQ(after[0]["id"], id) << "the same screen, not entered again";
  EXPECT_EQ(test::dump(r, "released")["screen"], "rm_menu_3_Steps");
}

TEST(PrayerScreens, EachShowsItsPrayerInTheTheme) {
  const char* screens[] = {"rm_prayer_1_Subh", "rm_prayer_2_Duhr", "rm_prayer_3_Asr", "rm_prayer_4_maghrib",
                           "rm_prayer_5_ishaa"};
  for (const char* ini : {kLaterOpen, "[app]\n3=1\n[Theme]\nType=1\n"}) {
    for (int k = 0; k < 5; ++k) {
      AppFixture app(ini);
      app.enter(static_cast<rt::ScreenId>(screen::rm_prayer_1_Subh + k));
      app.frames(2);
      bool drawn = false;
      for (auto& op : app.canvas().ops())
        if (auto* s = std::get_if<platform::SpriteDraw>(&op))
          drawn |=
              s->frame == k && app.canvas().art().strip(s->strip).name ==
                                   (app.globals().Theme ? "spr_prayers_defini_ar_Dark" : "spr_prayers_defini_ar_Light");
      EXPECT_TRUE(drawn) << screens[k];
      EXPECT_EQ(app.first(type::prayer_Texture)->y, 445) << "it does not follow any slider";
    }
  }
}

// From the first topic screen through the drawer to the About screen.
const std::string kToAbout = "frames 52\ntap 60 52\nframes 12\ntap-on Button_About\nframes 2\n";

TEST(AboutButtons, OpenTheMakersPageOnceThenReaddTheBanner) {
  for (const char* button : {"Button_Check_Update", "Button_Features_Update"}) {
    test::TempDir data;
    data.write("app.ini", kLaterOpen);
    data.write("config.toml", "web_page = \"https://example.org/maker\"\n[ads]\nbanner_unit = \"unit-b\"\n");
    auto r = test::run_script(kToAbout + "dump about\ntap-on " + button + "\ndump tapped\n", data.path,
                              {"--config", data.file("config.toml")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::dump(r, "about")["screen"], "rm_About");
    EXPECT_EQ(test::dump(r, "tapped")["calls"], Json::parse(R"([
        {"service": "browser", "op": "open", "args": ["https://example.org/maker"]},
        {"service": "ads", "op": "add_banner", "args": ["unit-b", 6]}])"))
        << button;
  }
}

TEST(AboutButtons, APressReleasedOutsideOpensNothing) {
  test::TempDir data;
  data.write("app.ini", kLaterOpen);
  auto r = test::run_script(kToAbout + "dump about\n", data.path);
  auto b = test::instances(test::dump(r, "about"), "Button_Features_Update")[0]["bbox"];
  double x = (b[0].get<double>() + b[2].get<double>()) / 2, y = (b[1].get<double>() + b[3].get<double>()) / 2;
  auto out = test::run_script(kToAbout + "dump about\ndown " + std::to_string(x) + " " + std::to_string(y) +
                                  "\nframes 2\nmove 20 300\nframes 1\nup\nframes 2\ndump after\n",
                              data.path);
  ASSERT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(test::dump(out, "after")["calls"], Json::array());
}

// At the top of the page the second button's hit box reaches under the
// banner's band: a tap in the band is the banner's, one above it the
// button's.
TEST(AboutButtons, ATapInTheBannersBandReachesNoButtonBeneathIt) {
  test::TempDir data;
  data.write("app.ini", kLaterOpen);
  auto r = test::run_script(kToAbout + "dump about\ntap 240 765\ndump band\ntap 240 720\ndump above\n", data.path);
  ASSERT_EQ(r.status, 0) << r.err;
  auto b = test::instances(test::dump(r, "about"), "Button_Features_Update")[0]["bbox"];
  ASSERT_GT(b[3].get<double>(), 765) << "the hit box reaches into the band";
  ASSERT_LT(b[1].get<double>(), 720);
  auto opened = [](const Json& dump) {
    for (const Json& c : dump["calls"])
      if (c["service"] == "browser") return true;
    return false;
  };
  EXPECT_FALSE(opened(test::dump(r, "band")));
  EXPECT_TRUE(opened(test::dump(r, "above")));
}

TEST(AboutButtons, OnlyHttpAddressesAreHandedToTheBrowser) {
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "", "https://"}) {
    AppFixture app(kLaterOpen);
    app.globals().config.web_page = address;
    app.enter(screen::rm_About);
    app.frames(2);
    rt::Instance* b = app.first(type::Button_Features_Update);
    app.calls().take();
    app.down(b->x, b->y);
    app.frames(1);
    app.up();
    app.frames(1);
    auto calls = app.calls().take();
    ASSERT_EQ(calls.size(), 2u) << address;
    EXPECT_EQ(calls[0].op, "refuse") << address;
    EXPECT_EQ(calls[1].op, "add_banner") << "the banner is re-added all the same";
  }
}

TEST(AblutionButtons, ShowTheirPressButDoNothing) {
  AppFixture app(kLaterOpen);
  app.enter(screen::rm_prayers_ablution);
  app.frames(2);
  rt::Instance* kids = app.first(type::Button_Ablutions_Kids);
  app.calls().take();
  app.down(kids->x, kids->y);
  app.frames(2);
  EXPECT_EQ(kids->frame, 2);
  app.up();
  app.frames(2);
  EXPECT_EQ(kids->frame, 0);
  EXPECT_EQ(app.world().screen(), screen::rm_prayers_ablution);
  EXPECT_TRUE(app.calls().take().empty());
}

}  // namespace
