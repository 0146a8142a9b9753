// Advertising through the headless harness: the set-up at app start with
// the configured identifiers, the reports and what they do, the banner on
// entering screens and its re-adds, the full-screen advertisement at the
// next start, and the test-mode service's thread answering a run.
#include <gtest/gtest.h>

#include "app_runner.hpp"
#include "test_assets.hpp"

namespace {

using test::Json;

// A configuration with identifiers of the test's own.
const char* kConfig = R"(
[ads]
application_id = "app-id"
banner_unit = "banner-unit"
fullscreen_unit = "fullscreen-unit"
second_unit = "second-unit"
test_device = "0123456789abcdef0123456789abcdef"
)";

// Each call gets a fresh data folder with its own app.ini and config.toml, so no test sees files
// left by another. The defaults suit most tests: kConfig's identifiers and an app.ini that already
// holds 3=1. The returned Run carries the trace, so it stays usable after the local folder object
// is gone.
test::Run run(const std::string& script, const std::string& ini = "[app]\n3=1\n", const std::string& config = kConfig,
              const std::string& env = "") {
  test::TempDir data;
  data.write("app.ini", ini);
  data.write("config.toml", config);
  return test::run_script(script, data.path, {"--config", data.file("config.toml")}, env);
}

// Builds an expected call to compare whole with one in a dump, so service, operation and every
// argument must match. A call without arguments passes Json::array(), because an empty brace list
// would make a null instead of an empty list.
Json call(const std::string& service, const std::string& op, Json args) {
  return {{"service", service}, {"op", op}, {"args", std::move(args)}};
}

// The calls of one service in a dump.
Json calls_of(const Json& dump, const std::string& service) {
  // Starts as an explicit empty array, so a service with no calls compares equal to Json::array()
  // and not to null.
  Json out = Json::array();
  // The order of the dump is kept, which lets a comparison with a full list check the sequence as
  // well as the content.
  for (const Json& c : dump["calls"])
    if (c["service"] == service) out.push_back(c);
  return out;
}

TEST(Advertising, TheAppStartSetsTheServiceUpInOrderWithTheConfiguredIdentifiers) {
  auto r = run("frames 1\ndump start\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const Json& d = test::dump(r, "start");
  // Comparing the complete list also rules out extra calls. The advertisement is asked for twice:
  // once between initialise and set_test_mode, and once more after them.
  EXPECT_EQ(calls_of(d, "ads"), Json::array({
                                    call("ads", "initialise", {"fullscreen-unit", "app-id"}),
                                    call("ads", "request_interstitial", Json::array()),
                                    call("ads", "set_test_mode", {1, "app-id"}),
                                    call("ads", "request_interstitial", Json::array()),  // the full-screen object's
                                }));
  EXPECT_EQ(d["globals"]["banner_id"], "banner-unit");
  EXPECT_EQ(d["globals"]["interstitial_loaded"], 0);
}

TEST(Advertising, ReportsOfTheServiceAreAnsweredAndOthersIgnored) {
  // The first four rows are well-formed reports, of which the two with loaded=1 have an effect.
  // The others each spoil one detail: another id, a type spelled or capitalised differently, a
  // missing field, or a value that is not a number. Types are matched letter for letter, so
  // banne_load is answered and banner_load is not.
  struct Case {
    const char* report;
    Json ads, message;
    double interstitial_loaded;
  } cases[] = {
      {"id=9817 type=banne_load loaded=1", Json::array({call("ads", "move_banner", {80, 750})}),
       Json::array({call("message", "show", {"Banner loaded"})}), 0},
      {"id=9817 type=banne_load loaded=0", Json::array(), Json::array(), 0},
      {"id=9817 type=interstitial_load loaded=1", Json::array(),
       Json::array({call("message", "show", {"interstitial loaded"})}), 1},
      {"id=9817 type=interstitial_load loaded=0", Json::array(), Json::array(), 0},
      {"id=9816 type=banne_load loaded=1", Json::array(), Json::array(), 0},
      {"id=9817 type=banner_load loaded=1", Json::array(), Json::array(), 0},
      {"id=9817 type=Interstitial_load loaded=1", Json::array(), Json::array(), 0},
      {"id=9817 type=banne_load", Json::array(), Json::array(), 0},
      {"type=banne_load loaded=1", Json::array(), Json::array(), 0},
      {"id=9817 type=banne_load loaded=yes", Json::array(), Json::array(), 0},
  };
  // One run per row, since a flag set by one report would otherwise still be set for the next. The
  // dump named before takes the start-up calls out of the way: a dump lists the calls made since
  // the previous one, so an ignored report leaves the list in after empty.
  for (const Case& c : cases) {
    // On rm_About, past the banner of its entry.
    auto r = run(std::string("frames 51\ndump before\nad-report ") + c.report + "\nframes 1\ndump after\n");
    ASSERT_EQ(r.status, 0) << c.report << ": " << r.err;
    const Json& after = test::dump(r, "after");
    EXPECT_EQ(calls_of(after, "ads"), c.ads) << c.report;
    EXPECT_EQ(calls_of(after, "message"), c.message) << c.report;
    EXPECT_EQ(after["globals"]["interstitial_loaded"], c.interstitial_loaded) << c.report;
  }
}

// Key R restarts the app within the same run. The loaded flag has to survive until the new start
// has looked at it, and is back to 0 by the end of the first frame, so one report leads to one
// showing.
TEST(Advertising, ALoadedFullScreenAdvertisementIsShownOnlyAtTheNextAppStart) {
  auto r = run(
      "frames 60\nad-report id=9817 type=interstitial_load loaded=1\nframes 1\ndump loaded\nframes 60\ndump later\n"
      "key R\nframes 1\ndump restarted\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::dump(r, "loaded")["globals"]["interstitial_loaded"], 1);
  // Looks through the calls of all services over the 60 frames after the report, so a showing in
  // the middle of a session would fail here.
  for (const Json& c : test::dump(r, "later")["calls"]) EXPECT_NE(c["op"], "show_interstitial");
  const Json& restarted = test::dump(r, "restarted");
  EXPECT_EQ(restarted["globals"]["interstitial_loaded"], 0);
  Json ads = calls_of(restarted, "ads");
  // Has to be fatal, as the next check reads element 3. Four is the same count as at a plain
  // start: show_interstitial takes the place of the second request_interstitial.
  ASSERT_EQ(ads.size(), 4u) << ads;
  EXPECT_EQ(ads[3], call("ads", "show_interstitial", Json::array())) << "instead of asking for one";
}

TEST(Advertising, EveryScreenEnteredAddsTheBannerAndBackReaddsIt) {
  auto r = run(
      "frames 50\ndump splash over\ntap-on Button_Types\nframes 1\ntap-on Button_Steps\nframes 1\n"
      "tap-on Button_PrayersList\nframes 1\ndump three screens\ntap-on Button_Back\nframes 1\ndump back\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The expected call is built once and repeated. Each of these banners uses the configured unit
  // and the same second argument, 6, so the comparisons come down to how many times it was added.
  Json banner = call("ads", "add_banner", {"banner-unit", 6});
  EXPECT_EQ(calls_of(test::dump(r, "three screens"), "ads"), Json::array({banner, banner, banner}));
  // The Back button's own re-add, then the banner of the first topic screen.
  EXPECT_EQ(calls_of(test::dump(r, "back"), "ads"), Json::array({banner, banner}));
  // Where Back is not drawn (a topic screen), a release over its place
  // still re-adds the banner.
  auto topic = run("frames 51\ndump entered\ntap 420 52\nframes 1\ndump tapped\n");
  ASSERT_EQ(topic.status, 0) << topic.err;
  EXPECT_EQ(test::dump(topic, "tapped")["screen"], "rm_menu_1_Difinition");
  EXPECT_EQ(calls_of(test::dump(topic, "tapped"), "ads"), Json::array());
}

TEST(Advertising, TheFurtherSetUpObjectsOfATestLayout) {
  // Declared before the run and kept until the end of the test, because the app reads the changed
  // layout from the assets this object names in its environment setting.
  test::TestAssets assets;
  assets.add_to_layout("rm_About", "Admob_Ads 0 0\nAdmob_Banner 0 0\n");
  auto r = run("frames 51\ndump first\ntap-on Button_List\nframes 40\ntap-on Button_About\nframes 1\ndump about\n",
               "[app]\n3=1\n",
               kConfig, assets.env());
  ASSERT_EQ(r.status, 0) << r.err;
  const Json& about = test::dump(r, "about");
  ASSERT_EQ(about["screen"], "rm_About");
  // The list covers everything since the dump named first, so the way to the screen adds no call
  // of its own. Unlike the app start, initialise gets second-unit here, and the layout's own
  // banner is added with 1 and moved before the screen's banner is added with 6.
  EXPECT_EQ(calls_of(about, "ads"), Json::array({
                                        call("ads", "initialise", {"second-unit", "app-id"}),
                                        call("ads", "add_banner", {"banner-unit", 1}),
                                        call("ads", "move_banner", {80, 750}),
                                        call("ads", "add_banner", {"banner-unit", 6}),  // the screen's banner
                                    }));
}

TEST(Advertising, TheTestModeServiceAnswersARunBetweenFramesAndServesNothingWhileSwitchedOff) {
  // kConfig ends inside its [ads] table, so the two lines appended here become settings of that
  // table. Anything added to kConfig after another table header would move them out of it.
  std::string config = std::string(kConfig) + "answer_after_ms = 0\nheadless_test_service = true\n";
  // The two rows differ only in the value of 2 in app.ini, so that value alone decides whether
  // advertisements are served. The configuration keeps the service's thread enabled in both.
  struct Case {
    const char* ini;
    bool serving;
  } cases[] = {{"[app]\n3=1\n2=1\n", true}, {"[app]\n3=1\n2=0\n", false}};
  for (const Case& c : cases) {
    // Headless frames take microseconds; these are long enough, in time,
    // for the worker's answers to the app-start requests and to the first
    // screen's banner to arrive.
    auto r = run("frames 60\nframes 300000\ndump\n", c.ini, config);
    ASSERT_EQ(r.status, 0) << r.err;
    Json messages = Json::array();
    for (const Json& m : calls_of(r.trace["dumps"][0], "message")) messages.push_back(m["args"][0]);
    if (c.serving) {
      // Two requests go out at app start, hence two equal messages, and the first screen's banner
      // is answered after them. The exact order is part of the check.
      EXPECT_EQ(messages, Json::array({"interstitial loaded", "interstitial loaded", "Banner loaded"}));
      EXPECT_EQ(r.trace["dumps"][0]["globals"]["interstitial_loaded"], 1);
    } else {
      // An answer of not loaded shows no message and leaves the flag at 0, as the loaded=0 reports
      // do in the test of single reports.
      EXPECT_EQ(messages, Json::array()) << "every answer says not loaded";
      EXPECT_EQ(r.trace["dumps"][0]["globals"]["interstitial_loaded"], 0);
    }
  }
}

}  // namespace
