// The prayer lessons, the prayer screens, ablution and About: pages that
// follow the page slider, the tabs, and the buttons that travel with the
// pages.
#include <gtest/gtest.h>

#include "app/wiring.hpp"
#include "app_fixture.hpp"
#include "app_runner.hpp"

namespace {

using test::AppFixture;
using test::Json;

// The tests below start from this ini text. The prayer screens test also runs a second one that
// repeats the entry and adds a theme.
constexpr const char* kLaterOpen = "[app]\n3=1\n";

// The slider and page positions add up to a constant for each kind of page: 150 + 550 and 400 +
// 300 make 700 for the lesson pages, while 100 + 500 makes 600 for About and ablution. A page
// therefore moves up as its slider moves down.
TEST(Pages, FollowThePageSlider) {
  struct Case {
    rt::ScreenId screen;
    rt::TypeId page;
    double slider;
    double page_y;
    // Where each button must stand once it follows the page. With the page at 500, the About
    // buttons at 746 and 830 are 246 and 330 below it, and the ablution ones at 776 and 865 are
    // 276 and 365 below.
    std::vector<std::pair<rt::TypeId, double>> buttons;
  } cases[] = {
      {screen::rm_menu_1_Difinition, type::Difinition_Texture, 150, 550, {}},
      {screen::rm_menu_3_Steps, type::Steps_Texture, 400, 300, {}},
      {screen::rm_About,
       type::About_Texture,
       100,
       500,
       {{type::Button_Check_Update, 746}, {type::Button_Features_Update, 830}}},
      {screen::rm_prayers_ablution,
       type::Ablutions_Texture,
       100,
       500,
       {{type::Button_Ablutions_Kids, 776}, {type::Button_Ablutions_Adult, 865}}},
  };
  for (const Case& c : cases) {
    AppFixture app(kLaterOpen);
    app.enter(c.screen);
    app.frames(1);
    // The slider is placed directly, without a touch, so only the following is tested. The single
    // frame after it has to carry the new position to the page and on to the buttons; a button
    // trailing the page by a frame would be caught at its earlier place.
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

TEST(Pages, ButtonsAreMadeBelowTheirPage) {
  // Made while the page stands at -190 (the slider at its start), before
  // any update: the About buttons at +500 and +330, the ablution ones at
  // +246 and +330.
  struct Case {
    rt::ScreenId screen;
    // These distances are not the ones kept while following. Button_Check_Update is made 500 below
    // the page (-190 + 500 = 310) but follows at 246, and Button_Ablutions_Kids is made at 246 but
    // follows at 276.
    std::vector<std::pair<rt::TypeId, double>> made_at;
  } cases[] = {
      {screen::rm_About, {{type::Button_Check_Update, 310}, {type::Button_Features_Update, 140}}},
      {screen::rm_prayers_ablution, {{type::Button_Ablutions_Kids, 56}, {type::Button_Ablutions_Adult, 140}}},
  };
  for (const Case& c : cases) {
    AppFixture app(kLaterOpen);
    app.enter(c.screen);
    // No frame may run between entering the screen and this check, since an update would already
    // move the buttons to their following distances.
    for (auto [button, y] : c.made_at) EXPECT_EQ(app.first(button)->y, y) << app::type_name(button);
  }
}

// A long page in sheets: at the end of the steps page's first sheet a tap
// on the next sheet's button shows the second from its top, with the page
// slider back at the start of its travel; the button back shows the first
// again, and entering the screen anew shows the first.
TEST(PageSheets, TheButtonsAtASheetsFootTurnToTheNextAndThePreviousSheet) {
  test::TempDir data;
  data.write("app.ini", kLaterOpen);
  // The tap puts the page slider at 699, which the checks below read back as a page at 700 - 699 =
  // 1. The two frames let the page catch up before a dump.
  const std::string to_end = "tap 466 699\nframes 2\n";
  // One run goes through all the states. The slider is sent to the end again before the button
  // back is tapped, so finding it at the top afterwards shows that turning the sheet moved it. The
  // second sheet is showing when the screen is left, so the last dump can tell a fresh start from
  // a remembered sheet.
  auto r = test::run_script("frames 52\ntap-on Button_Steps\nframes 2\n" + to_end + "dump end\n" +
                                "tap-on Button_Page_Next\nframes 2\ndump second\n" + to_end +
                                "tap-on Button_Page_Back\nframes 2\ndump first\n" +
                                "tap-on Button_Page_Next\nframes 2\ntap-on Button_Types\nframes 2\n"
                                "tap-on Button_Steps\nframes 2\ndump again\n",
                            data.path);
  ASSERT_EQ(r.status, 0) << r.err;
  // Using at(0) makes a dump without the instance throw, which fails the test, where plain
  // indexing might read something that is not there.
  auto page = [&](const char* label) { return test::instances(test::dump(r, label), "Steps_Texture").at(0); };
  auto slider = [&](const char* label) { return test::instances(test::dump(r, label), "page_slider").at(0); };
  auto count = [&](const char* label, const char* type) { return test::instances(test::dump(r, label), type).size(); };
  // Which of the page's strips the frame drew, and where.
  auto drawn = [&](const char* label) {
    // The prefix matches the strips of both sheets, and the first match in drawing order is
    // returned. The op is compared first, so a strip name is only asked of sprite draws.
    for (const Json& d : test::dump(r, label)["draws"])
      if (d["op"] == "sprite" && d["strip"].get<std::string>().starts_with("spr_Steps_Texture"))
        return std::pair{d["strip"].get<std::string>(), d["y"].get<double>()};
    // With no such strip drawn, the empty name makes the comparisons below fail and show what was
    // missing.
    return std::pair{std::string(), 0.0};
  };

  EXPECT_EQ(page("end")["fields"]["sheet"], 0);
  EXPECT_EQ(page("end")["y"], 1) << "700 - 699: the end of the first sheet";
  EXPECT_EQ(count("end", "Button_Page_Next"), 1u);
  EXPECT_EQ(count("end", "Button_Page_Back"), 0u) << "none before the first sheet";
  auto next = test::instances(test::dump(r, "end"), "Button_Page_Next")[0]["bbox"];
  // Index 3 of a bbox is its bottom edge; the order is left, top, right, bottom.
  EXPECT_LT(next[3].get<double>(), 740) << "above the banner's band at the sheet's end";

  // The limit read here also serves for the first sheet further down, so both sheets must start
  // from the same slider position.
  double top = slider("second")["fields"]["DownLimit"];
  EXPECT_EQ(page("second")["fields"]["sheet"], 1);
  EXPECT_EQ(slider("second")["y"], top) << "reading starts at the new sheet's top";
  EXPECT_EQ(drawn("second"), std::pair(std::string("spr_Steps_Texture_2"), 700 - top));
  // The second sheet has a button onward as well as one back, unlike the first, which only leads
  // onward.
  EXPECT_EQ(count("second", "Button_Page_Next"), 1u);
  EXPECT_EQ(count("second", "Button_Page_Back"), 1u);

  EXPECT_EQ(page("first")["fields"]["sheet"], 0);
  EXPECT_EQ(slider("first")["y"], top);
  EXPECT_EQ(drawn("first"), std::pair(std::string("spr_Steps_Texture"), 700 - top));
  EXPECT_EQ(count("first", "Button_Page_Back"), 0u);

  EXPECT_EQ(page("again")["fields"]["sheet"], 0) << "the screen entered anew shows the first sheet";
  EXPECT_EQ(drawn("again").first, "spr_Steps_Texture");
}

TEST(Tabs, EachLeadsToItsScreenWhereItShowsFrameThree) {
  struct Case {
    // Empty when the tab is already on the screen the app starts with, in which case a single tap
    // is enough.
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
    // Button_PrayersList opens the Subh screen, and there the tab that stands for the open screen
    // is Button_Subh, so that is the one to look for.
    std::string own = c.tab == "Button_PrayersList" ? "Button_Subh" : c.tab;
    auto tab = test::instances(there, own);
    ASSERT_EQ(tab.size(), 1u) << own;
    EXPECT_EQ(tab[0]["frame"], 3) << own << " on its own screen";
  }
}

// The press is given as a separate down and up, so that one dump can be taken while it is still
// held.
TEST(Tabs, OnItsOwnScreenATabShowsFrameThreeAndDoesNotReloadIt) {
  test::TempDir data;
  data.write("app.ini", kLaterOpen);
  auto r = test::run_script(
      "frames 52\ntap-on Button_Steps\nframes 1\ndump steps\ndown 250 124\nframes 3\ndump held\n"
      "up\nframes 2\ndump released\n",
      data.path);
  ASSERT_EQ(r.status, 0) << r.err;
  // The id tells one instance from another: entering the screen again would make a new tab with a
  // new id, even though the screen's name would read the same.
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
    // The same k picks the screen and the expected frame, so the five screen ids must be
    // consecutive and in the order of the strip's frames: k = 2 is rm_prayer_3_Asr and frame 2.
    for (int k = 0; k < 5; ++k) {
      AppFixture app(ini);
      app.enter(static_cast<rt::ScreenId>(screen::rm_prayer_1_Subh + k));
      app.frames(2);
      bool drawn = false;
      // The canvas records several kinds of drawing, and only sprite draws count here. One match
      // among them is enough; the strip's name must also suit the theme the app read from the ini.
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
    // The whole list is compared, so a second opening, a missing banner call or the two in the
    // other order would fail. The address and the banner unit must be those from config.toml.
    EXPECT_EQ(test::dump(r, "tapped")["calls"], Json::parse(R"([
        {"service": "browser", "op": "open", "args": ["https://example.org/maker"]},
        {"service": "ads", "op": "add_banner", "args": ["unit-b", 6]}])"))
        << button;
  }
}

TEST(AboutButtons, APressReleasedOutsideOpensNothing) {
  test::TempDir data;
  data.write("app.ini", kLaterOpen);
  // This first run only finds out where the button stands. The second repeats the same steps, so
  // the box still holds when its centre is pressed.
  auto r = test::run_script(kToAbout + "dump about\n", data.path);
  auto b = test::instances(test::dump(r, "about"), "Button_Features_Update")[0]["bbox"];
  double x = (b[0].get<double>() + b[2].get<double>()) / 2, y = (b[1].get<double>() + b[3].get<double>()) / 2;
  // The frame after the move lets the app see the pointer off the button before the release
  // arrives.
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
  // Both taps have to lie inside the button's box, at 765 and at 720; otherwise the first could
  // miss for a reason other than the band.
  ASSERT_GT(b[3].get<double>(), 765) << "the hit box reaches into the band";
  ASSERT_LT(b[1].get<double>(), 720);
  // Only browser calls are looked for, because a tap on this button also makes an ads call.
  auto opened = [](const Json& dump) {
    for (const Json& c : dump["calls"])
      if (c["service"] == "browser") return true;
    return false;
  };
  EXPECT_FALSE(opened(test::dump(r, "band")));
  EXPECT_TRUE(opened(test::dump(r, "above")));
}

TEST(AboutButtons, OnlyHttpAddressesAreHandedToTheBrowser) {
  // The last address has an accepted scheme but nothing after it, so checking the scheme alone
  // would not be enough.
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "", "https://"}) {
    AppFixture app(kLaterOpen);
    app.globals().config.web_page = address;
    app.enter(screen::rm_About);
    app.frames(2);
    rt::Instance* b = app.first(type::Button_Features_Update);
    // Taking the calls empties the record, so what entering the screen caused is not counted among
    // the two expected below.
    app.calls().take();
    app.down(b->x, b->y);
    app.frames(1);
    app.up();
    app.frames(1);
    auto calls = app.calls().take();
    // The count is asserted before the calls are indexed. It also shows that no open call was made
    // beside the refusal.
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
  // Clears the calls made while entering, so the check at the end covers the press alone.
  app.calls().take();
  app.down(kids->x, kids->y);
  app.frames(2);
  // Frame 2 is the pressed look and frame 0 the resting one.
  EXPECT_EQ(kids->frame, 2);
  app.up();
  app.frames(2);
  EXPECT_EQ(kids->frame, 0);
  EXPECT_EQ(app.world().screen(), screen::rm_prayers_ablution);
  // Not even the banner is added again, unlike after a tap on the About buttons.
  EXPECT_TRUE(app.calls().take().empty());
}

}  // namespace
