// Start-up through the headless harness: the settings file, the first-open
// flag, the long and the short splash and its messages, and restarts.
#include <gtest/gtest.h>

#include "app_runner.hpp"
#include "platform/utf8.hpp"

namespace {

using test::Json;

// Runs the app from launch through its splash and checks what it shows and saves. Each test makes
// its own data folder, may put a settings file in it, plays a script and then reads the labelled
// JSON dumps. The helpers pick draw operations out of a dump in the order they were drawn, which
// the tests rely on when they index texts. Most expectations hang on exact frame counts: at the
// default 60 frames a second a first open takes 480 frames of splash and a later one 50.
std::vector<Json> draws_of(const Json& dump, const std::string& op) {
  std::vector<Json> out;
  for (const Json& d : dump["draws"])
    if (d["op"] == op) out.push_back(d);
  return out;
}

// Looks at sprite draws only, so a strip named by another kind of operation does not count.
bool draws_strip(const Json& dump, const std::string& strip) {
  for (const Json& d : draws_of(dump, "sprite"))
    if (d["strip"] == strip) return true;
  return false;
}

// Decodes the drawn text into whole code points, so that a shaped letter is compared as one unit
// and not as its UTF-8 bytes.
std::u32string code_points(const Json& text_draw) {
  std::u32string out;
  platform::decode_utf8(text_draw["text"].get<std::string>(), out);
  return out;
}

TEST(Splash, LengthAndPhasesByFrameRateAndFirstOpen) {
  struct Case {
    const char* what;
    std::string ini;
    double fps;
    // A first open lasts eight seconds: 8 × 30 = 240, 8 × 60 = 480, 8 × 12 = 96. A later open
    // takes 50 frames at either rate.
    int frames;            // frames on the start screen
    // What lies before the last 100 frames: 240 − 100 = 140 and 480 − 100 = 380. At 96 frames
    // nothing is left for it, so it is 0.
    int loading;           // frames of the loading phase at the start of them
    // Two when the welcome begins with 95 or fewer frames left on a first open. Later opens start
    // below that mark as well, but show the welcome alone.
    size_t welcome_texts;  // texts in the first frame of the welcome phase
  } cases[] = {
      {"first open at 30", "", 30, 240, 140, 1},
      {"first open at 60", "", 60, 480, 380, 1},
      {"later open at 60", "[app]\n3=1\n", 60, 50, 0, 1},
      {"later open at 30", "[app]\n3=1\n", 30, 50, 0, 1},
      {"first open at 12: 95 frames left, the thank-you line shows at once", "", 12, 96, 0, 2},
      {"a flag edited to 7 counts as a later open", "[app]\n3=7\n", 60, 50, 0, 1},
  };
  for (const Case& c : cases) {
    test::TempDir data;
    // Without settings no file is made at all, so the app has to cope with its absence.
    if (!c.ini.empty()) data.write("app.ini", c.ini);
    // The three steps add up to the full splash, for example 140 + 1 + 99 = 240.
    std::string script = "frames " + std::to_string(c.loading) + "\ndump last loading\nframes 1\ndump first welcome\n" +
                         "frames " + std::to_string(c.frames - c.loading - 1) + "\ndump left\n";
    auto r = test::run_script(script, data.path, {"--fps", std::to_string(c.fps)});
    ASSERT_EQ(r.status, 0) << r.err;
    // The dump after the last frame of the splash already shows the next screen.
    const Json& left = test::dump(r, "left");
    EXPECT_EQ(left["frame"], c.frames) << c.what;
    EXPECT_EQ(left["screen"], "rm_menu_1_Difinition") << c.what;
    EXPECT_TRUE(draws_strip(left, "spr_splash")) << c.what << ": the last frame is still the splash";
    const Json& welcome = test::dump(r, "first welcome");
    EXPECT_EQ(welcome["screen"], "rm_Boot") << c.what;
    EXPECT_EQ(draws_of(welcome, "text").size(), c.welcome_texts) << c.what;
    EXPECT_TRUE(test::instances(welcome, "Loading_obj").empty()) << c.what;
    // With no loading phase the "last loading" dump is taken before any frame has run, so there is
    // nothing in it to check.
    if (c.loading > 0) {
      const Json& loading = test::dump(r, "last loading");
      EXPECT_EQ(draws_of(loading, "text").size(), 2u) << c.what;
      EXPECT_EQ(test::instances(loading, "Loading_obj").size(), 1u) << c.what;
      EXPECT_TRUE(draws_strip(loading, "spr_Loading_Light")) << c.what;
    }
  }
}

TEST(Splash, MessagesAreShapedForTheDrawerInTheirFontsAndPlaces) {
  test::TempDir data;
  // At 30 frames a second the splash has 240 frames. Frame 140 is the last of loading and 141 the
  // first of the welcome; 144 leaves 96 frames, 145 leaves 95 and 160 leaves 80, which gives the T
  // labels.
  auto r = test::run_script(
      "frames 1\ndump loading\nframes 139\ndump spinner\nframes 1\ndump welcome\nframes 3\n"
      "dump T96\nframes 1\ndump T95\nframes 15\ndump T80\n",
      data.path, {"--fps", "30"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto loading = draws_of(test::dump(r, "loading"), "text");
  ASSERT_EQ(loading.size(), 2u);
  // The letters are Arabic presentation forms, already joined, and stand in drawing order from
  // left to right. That is why the dots that end the sentence come first.
  EXPECT_EQ(code_points(loading[0]),
            U"\u002E\u002E\u002E\u0020\uFE95\uFE8E\uFED4\uFEE0\uFEE4\uFEDF\uFE8D\u0020"
            U"\uFEDE\uFEF4\uFEE4\uFEA4\uFE97\u0020\uFEAD\uFE8E\uFE9F\u0020");
  // U+FEF9 is a ligature, one code point for lam and alef together, so shaping also shortens the
  // text.
  EXPECT_EQ(code_points(loading[1]),
            U"\u0020\u002E\u002E\u002E\u0020\uFEAD\uFE8E\uFEC8\uFE98\uFEE7\uFEF9\uFE8D"
            U"\u0020\uFEEE\uFE9F\uFEAE\uFEE4\uFEDF\uFE8D\u0020");
  EXPECT_EQ(loading[0]["font"], "font_Universal2");
  EXPECT_EQ(loading[1]["font"], "font_Universal2_Small");
  EXPECT_EQ(loading[0]["x"], 240);
  EXPECT_EQ(loading[0]["y"], 550);
  EXPECT_EQ(loading[1]["y"], 580);
  // The number is 25 in each channel: 25 × 65536 + 25 × 256 + 25.
  EXPECT_EQ(loading[0]["colour"], 1644825) << "grey mixed 80 % of the way to black";
  EXPECT_EQ(loading[0]["halign"], "left");
  EXPECT_EQ(loading[0]["valign"], "top");
  auto spinner = test::instances(test::dump(r, "spinner"), "Loading_obj");
  ASSERT_EQ(spinner.size(), 1u);
  EXPECT_EQ(spinner[0]["x"], 240);
  EXPECT_EQ(spinner[0]["y"], 630);

  auto welcome = draws_of(test::dump(r, "welcome"), "text");
  ASSERT_EQ(welcome.size(), 1u);
  EXPECT_EQ(code_points(welcome[0]), U"\u0020\uFE8E\uFE92\uFEA3\uFEAE\uFEE3\u0020\u003C\u0020");
  EXPECT_EQ(welcome[0]["y"], 580);
  // One frame before the mark, so this and the next dump pin the change to a single frame.
  EXPECT_EQ(draws_of(test::dump(r, "T96"), "text").size(), 1u);
  auto thanks = draws_of(test::dump(r, "T95"), "text");
  ASSERT_EQ(thanks.size(), 2u) << "the thank-you line joins at 95 frames left";
  EXPECT_EQ(thanks[1]["x"], 90);
  EXPECT_EQ(thanks[1]["y"], 610);
  auto enjoy = draws_of(test::dump(r, "T80"), "text");
  ASSERT_EQ(enjoy.size(), 3u) << "the enjoy line joins at 80 frames left";
  EXPECT_EQ(enjoy[2]["y"], 640);
}

TEST(Splash, DarkThemeAndLaterOpensShowOnlyTheWelcome) {
  test::TempDir data;
  data.write("app.ini", "[Theme]\nType=1\n[app]\n3=1\n");
  // Frames 1 and 49 of the 50, near both ends of the short splash and both still on it. Few frames
  // are left throughout, yet the thank-you and enjoy lines must stay away.
  auto r = test::run_script("frames 1\ndump first\nframes 48\ndump last\n", data.path);
  for (const char* label : {"first", "last"}) {
    const Json& d = test::dump(r, label);
    auto texts = draws_of(d, "text");
    ASSERT_EQ(texts.size(), 1u) << label;
    EXPECT_EQ(texts[0]["colour"], 16777215) << "white on the dark splash";
    // The first draw is the background, so the text lies on top of it; its frame 1 is the dark
    // picture.
    EXPECT_EQ(d["draws"][0]["strip"], "spr_splash");
    EXPECT_EQ(d["draws"][0]["frame"], 1);
  }
}

TEST(FirstOpen, FlagIsWrittenOnTheFirstFrameAfterTheSplashAndNothingElse) {
  test::TempDir data;
  // 50 + 430 = 480 frames is the whole first-open splash, and the next single frame is the first
  // one run by the main menu.
  auto r = test::run_script(
      "frames 50\ndump splash\nframes 430\ndump left\nframes 1\ndump first frame\nframes 5\n"
      "dump later\n",
      data.path);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::dump(r, "splash")["ini"], Json::object()) << "nothing is written while the splash shows";
  // The screen has already changed by this dump, but the flag waits for the next frame.
  EXPECT_EQ(test::dump(r, "left")["ini"], Json::object());
  // The whole settings content is compared, so one extra key would fail the test.
  EXPECT_EQ(test::dump(r, "first frame")["ini"], Json::parse(R"({"app": {"3": 1}})"));
  EXPECT_EQ(test::dump(r, "later")["ini"], Json::parse(R"({"app": {"3": 1}})")) << "light theme: nothing else";
  auto fo = test::instances(test::dump(r, "later"), "FO");
  ASSERT_EQ(fo.size(), 1u) << "the tracker lives on past the start screen";
  EXPECT_EQ(fo[0]["fields"]["FirstOpen"], 1);
}

TEST(FirstOpen, RestartShowsTheShortSplashOnceTheFlagIsSet) {
  test::TempDir data;
  // The flag is saved on frame 481, so by frame 485 the restart finds it and takes the short
  // splash.
  auto r = test::run_script(
      "frames 485\nkey R\nframes 1\ndump restarted\nframes 49\ndump splash\nframes 1\n"
      "dump splash end\n",
      data.path);
  ASSERT_EQ(r.status, 0) << r.err;
  const Json& restarted = test::dump(r, "restarted");
  EXPECT_EQ(restarted["screen"], "rm_Boot");
  // The tracker outlives a change of screen, so a restart that kept the old one would show two
  // here.
  EXPECT_EQ(test::instances(restarted, "FO").size(), 1u) << "one tracker, made anew";
  EXPECT_EQ(test::dump(r, "splash")["screen"], "rm_Boot");
  EXPECT_EQ(test::dump(r, "splash end")["screen"], "rm_menu_1_Difinition") << "50 frames of splash";
  // The frame counter runs on through a restart: 485 + 1 + 49 + 1 = 536. Frame 486 still drew the
  // old screen, which leaves 487 to 536 for the splash.
  EXPECT_EQ(test::dump(r, "splash end")["frame"], 536);
}

TEST(SettingsFile, BadFilesStartWithDefaultsAndAreLeftWellFormed) {
  // Binary bytes, values that are no usable numbers under a repeated section, and 4 MiB of opening
  // brackets. The first needs its length of 12 spelled out, as a string built from the literal
  // alone would end at the first zero byte.
  const std::string bad_files[] = {
      std::string("\x7f"
                  "ELF\x02\x01\x01\x00\x00\x00\xff\xfe",
                  12),
      "[Theme]\nType=nan\n[Theme]\nType=inf\n[app]\n3=\n[Sound]\nAudioIndex=seven\n",
      std::string(4 << 20, '[') + "\n",
  };
  for (const std::string& bad : bad_files) {
    test::TempDir data;
    data.write("app.ini", bad);
    // 480 frames of splash and one more, the frame on which the flag is saved.
    auto r = test::run_script("frames 1\ndump start\nframes 480\ndump after\n", data.path);
    ASSERT_EQ(r.status, 0) << r.err;
    const Json& start = test::dump(r, "start");
    EXPECT_EQ(start["globals"]["Theme"], 0);
    EXPECT_EQ(start["globals"]["SoundIndex"], 1);
    EXPECT_EQ(test::instances(start, "FO")[0]["fields"]["FirstOpen"], 0) << "a first open: the long splash";
    EXPECT_EQ(test::dump(r, "after")["ini"]["app"]["3"], 1);
    // Reads the file from disk, since the dump shows only the settings as the app reports them.
    std::string after = data.read("app.ini");
    EXPECT_NE(after.find("[app]\n3=1\n"), std::string::npos) << after.substr(0, 80);
    // A small size proves that the old content, above all the 4 MiB line, was not carried over
    // into the saved file.
    EXPECT_LT(after.size(), 100u);
  }
}

}  // namespace
