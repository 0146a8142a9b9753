// The headless command line, its script and its trace, and how the app
// stops on bad start-up files.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#include "app_runner.hpp"

namespace {

using test::Json;

// The script comes in on standard input (`--script -`) and, with no `--trace` option, the trace
// goes out on standard output, so `r.out` parses whole as one JSON document. Anything else the app
// printed there would make the parse throw.
TEST(Headless, TraceHoldsEveryPartOfASnapshot) {
  test::TempDir data;
  auto r = test::run_app({"--headless", "--script", "-", "--data-dir", data.path}, "frames 10\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  Json t = Json::parse(r.out);
  EXPECT_EQ(t["fps"], 60);
  ASSERT_EQ(t["dumps"].size(), 1u);
  const Json& d = t["dumps"][0];
  // A bare `dump` has a null label, which tells it apart from a dump whose label is some text.
  EXPECT_TRUE(d["label"].is_null());
  EXPECT_EQ(d["frame"], 10);
  EXPECT_EQ(d["screen"], "rm_Boot");
  EXPECT_EQ(d["ended"], false);
  for (const char* key : {"instances", "sounds", "draws", "calls"}) EXPECT_TRUE(d[key].is_array()) << key;
  for (const char* key : {"globals", "ini"}) EXPECT_TRUE(d[key].is_object()) << key;
  for (const char* g :
       {"Theme", "TurnOffOn", "adsOffOn", "startingUp", "SoundPlay", "SoundIndex", "banner_id", "interstitial_loaded"})
    EXPECT_TRUE(d["globals"].contains(g)) << g;
}

// Running into the frame bound is not a bad script: the run ends with status 4, and the trace is
// still written with the dump that stands after the cut.
TEST(Headless, LabelsFpsAndFrameBound) {
  test::TempDir data;
  // The script asks for 3 + 100 = 103 frames and the bound lets 50 run, hence the 53 in the
  // message. A label loses the spaces around it but keeps those inside, so the second one is
  // looked up with its two inner spaces.
  auto r = test::run_script("frames 3\ndump after three\nframes 100\ndump  spaced  label \n", data.path,
                            {"--fps", "30", "--max-frames", "50"});
  ASSERT_EQ(r.status, 4) << "cut short by the frame bound: " << r.err;
  EXPECT_EQ(r.err, "prayer-app: the frame bound (--max-frames 50) was reached: 53 frames that the script asks for "
                   "did not run\n");
  EXPECT_EQ(r.trace["fps"], 30);
  EXPECT_EQ(test::dump(r, "after three")["frame"], 3);
  // The second dump shows the state at frame 50, where the bound stopped the run, and not at frame
  // 103.
  EXPECT_EQ(test::dump(r, "spaced  label")["frame"], 50);
}

// With the first open's splash at 10 frames a second, the first topic
// screen comes after frame 80 and writes app.ini in frame 81: the file left
// in the data folder shows whether the script's last frame ran.
TEST(Headless, TheLastCommandRunsAllTheFramesItAsksFor) {
  // Each script asks for either 81 frames or 80, in different ways: 40 + 40 + 1 with a comment and
  // a blank line between, or 79 and a tap, which presses in frame 80 and releases in frame 81.
  // `frames 0` and `down` ask for no frame of their own, so the last two scripts stop at 80 and
  // leave the entry unwritten.
  struct Case {
    const char* script;
    bool written;
  } cases[] = {
      {"frames 81\n", true},
      {"frames 80\nframes 1\n", true},
      {"frames 40\nframes 40\n# the end\nframes 1\n\n", true},
      {"frames 79\ntap 10 10\n", true},  // the release frame is frame 81
      {"frames 79\ntap-on Loading_Page\n", true},
      {"frames 80\n", false},
      {"frames 80\nframes 0\ndown 10 10\n", false},
  };
  for (const Case& c : cases) {
    test::TempDir data;
    auto r = test::run_script(c.script, data.path, {"--fps", "10"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(data.read("app.ini").find("3=1") != std::string::npos, c.written) << c.script;
  }
  // Escape on the topic screen ends the app in the script's last frame.
  test::TempDir data;
  // `key` takes no frame itself: the key goes down after frame 81 and the following `frames 1`
  // handles it, so the app ends in frame 82. The script has no `dump`; the one labelled "end" is
  // added by the run when the app ends.
  auto r = test::run_script("frames 81\nkey Escape\nframes 1\n", data.path, {"--fps", "10"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Json& end = test::dump(r, "end");
  ASSERT_TRUE(end.is_object()) << "the app ended";
  EXPECT_EQ(end["frame"], 82);
}

// Bad usage gives status 2, unlike the 3 of a script that fails while running and the 4 of the
// frame bound.
TEST(Headless, BadCommandLinesAndScriptLinesStopBeforeAnyFrame) {
  test::TempDir data;
  struct Case {
    std::vector<std::string> args;
    std::string script;
    std::string message;  // part of the one line on standard error
  } cases[] = {
      {{"--headless"}, "", "--script"},
      {{"--bogus"}, "", "unknown option --bogus"},
      {{"--headless", "--script", "-", "--fps", "0"}, "", "--fps"},
      {{"--headless", "--script", "-", "--max-frames", "x"}, "", "--max-frames"},
      {{"--headless", "--script", "/nonexistent/script"}, "", "cannot read the script"},
      {{"--headless", "--script", "-"}, "frames 1\n\n# fine\njump 3\n", "script line 4: unknown command 'jump'"},
      {{"--headless", "--script", "-"}, "frames -1\n", "script line 1"},
      {{"--headless", "--script", "-"}, "down 10\n", "script line 1"},
      {{"--headless", "--script", "-"}, "tap-on NoSuchType\n", "unknown object type 'NoSuchType'"},
      {{"--headless", "--script", "-"}, "key Space\n", "unknown key"},
      {{"--headless", "--script", "-"}, "ad-report id\n", "expected K=V"},
      {{"--headless", "--script", "-", "--fps", "241"}, "", "--fps needs a number from 1 to 240, not '241'"},
      {{"--headless", "--script", "-", "--fps", "1e-10"}, "", "--fps needs a number from 1 to 240"},
      {{"--headless", "--script", "-", "--fps", "0.5"}, "", "--fps needs a number from 1 to 240"},
      {{"--headless", "--script", "-"},
       "frames 1000000001\n",
       "script line 1: N '1000000001' is not a whole number from 0 to 1000000000"},
      {{"--headless", "--script", "-"}, "frames 1.5\n", "N '1.5' is not a whole number from 0 to 1000000000"},
      {{"--headless", "--script", "-"}, "tap-on Button_List 0\n", "N '0' is not a whole number from 1 to 1000000000"},
      {{"--headless", "--script", "-"}, "move 1 2e6\n", "Y '2e6' is not a number from -1000000 to 1000000"},
      {{"--headless", "--script", "-"}, "clock\n", "expected \"clock YYYY-MM-DDTHH:MM:SS\""},
      {{"--headless", "--script", "-"}, "clock 2023-02-29T12:00:00\n", "the time '2023-02-29T12:00:00' is not a date"},
      {{"--headless", "--script", "-"}, "clock 2024-03-11T24:00:00\n", "the time '2024-03-11T24:00:00' is not a date"},
      {{"--headless", "--script", "-"}, "clock 2024-03-11 12:00:00\n", "expected \"clock YYYY-MM-DDTHH:MM:SS\""},
      {{"--headless", "--script", "-"}, "clock 2024-3-11T12:00:00\n", "is not a date and time as YYYY-MM-DDTHH:MM:SS"},
  };
  for (const Case& c : cases) {
    auto args = c.args;
    // The data folder goes last, so the options under test keep their places and the run keeps to
    // the temporary folder.
    args.insert(args.end(), {"--data-dir", data.path});
    auto r = test::run_app(args, c.script);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "no frame ran, no trace";
  }
}

// Large counts must get past the script check, so that they fail, if at all, with the status of a
// running script and not with the 2 of a bad line.
TEST(Headless, CountsUpToABillionAreWholeNumbersToRun) {
  test::TempDir data;
  // Two million frames are accepted as a number; only the bound of 5 keeps the test short, and the
  // dump then stands at frame 5.
  auto r = test::run_script("frames 2000000\ndump\n", data.path, {"--max-frames", "5"});
  ASSERT_EQ(r.status, 4) << r.err;
  EXPECT_EQ(r.trace["dumps"][0]["frame"], 5);
  // The number after the type picks one of its active instances, counted from 1. The millionth
  // does not exist, which shows only when the line is run, hence status 3.
  auto tap = test::run_script("frames 1\ntap-on Loading_Page 1000000\n", data.path);
  EXPECT_EQ(tap.status, 3);
  EXPECT_NE(tap.err.find("no active Loading_Page number 1000000"), std::string::npos) << tap.err;
}

// A script is read as it runs: a million lines cost the run a few
// megabytes, not the 360 MB their parsed commands would hold.
TEST(Headless, AMillionLineScriptIsReadAsItRuns) {
  test::TempDir data;
  std::string script = "frames 1\n";
  // The `move` lines ask for no frames, so the run takes one frame however long the script is, and
  // its memory depends on how the lines are read. The text alone is about 9 MB.
  for (int i = 0; i < 1000000; ++i) script += "move 1 2\n";
  script += "dump\n";
  // (The address sanitizer's quarantine would keep the memory of every
  // line read and freed; without it the peak is the run's own.)
  auto r = test::run_script(script, data.path, {}, "ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=0");
  // The dump on the very last line proves that the whole script was worked through, and its frame
  // number that the moves added no frame.
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.trace["dumps"][0]["frame"], 1);
  // RUSAGE_CHILDREN gives the peak of the largest child waited for so far, not a sum, so earlier
  // runs of the same test process count too. On Linux ru_maxrss is in kilobytes, which makes the
  // limit 150 MB.
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  EXPECT_LT(children.ru_maxrss, 150 * 1024) << "peak resident kilobytes of the run";
}

// A message quotes at most the first 40 bytes of a bad word, never cutting a
// character in two.
TEST(Headless, MessagesCutLongWords) {
  // Ten megabytes make a copy of the whole word in a message impossible to miss.
  const std::string huge(10 << 20, 'x'), shown = "'" + std::string(40, 'x') + "...'";
  // "a" and two-byte letters: the cut falls back to the 39th byte.
  const std::string arabic_word = [] {
    // The odd single byte in front puts the 40-byte limit inside a letter: 1 + 19 * 2 = 39 bytes
    // end on a whole letter, while the 20th would end at byte 41. Without the "a" the cut would
    // fall between letters and test nothing.
    std::string w = "a";
    for (int i = 0; i < 1000; ++i) w += "\u0628";
    return w;
  }();
  const std::string arabic_shown = "'" + arabic_word.substr(0, 39) + "...'";
  // Command-line arguments stay below the system's limit for one argument.
  const std::string long_arg(100000, 'x');
  // For the unknown option the two dashes count towards the 40 bytes, so 38 letters follow them,
  // and the word stands without quotes. The `up` case expects only its line number, as its message
  // need not quote the word.
  struct Case {
    std::vector<std::string> args;
    std::string script, message;
  } cases[] = {
      {{"--headless", "--script", "-"}, "frames " + huge + "\n", "N " + shown},
      {{"--headless", "--script", "-"}, huge + "\n", "unknown command " + shown},
      {{"--headless", "--script", "-"}, arabic_word + " 1\n", "unknown command " + arabic_shown},
      {{"--headless", "--script", "-"}, "tap-on " + huge + "\n", "unknown object type " + shown},
      {{"--headless", "--script", "-"}, "key " + huge + "\n", "unknown key " + shown},
      {{"--headless", "--script", "-"}, "ad-report " + huge + "\n", "expected K=V, found " + shown},
      {{"--headless", "--script", "-"}, "dump\nup " + huge + "\n", "script line 2"},
      {{"--" + long_arg}, "", "unknown option --" + std::string(38, 'x') + "..."},
      {{"--headless", "--script", "-", "--fps", long_arg}, "", "not " + shown},
      {{"--headless", "--script", "-", "--max-frames", long_arg}, "", "not " + shown},
  };
  test::TempDir data;
  for (const Case& c : cases) {
    auto args = c.args;
    args.insert(args.end(), {"--data-dir", data.path});
    auto r = test::run_app(args, c.script);
    EXPECT_EQ(r.status, 2) << c.message;
    // Only the start of the line goes into a failure report, so that a message which does repeat
    // the huge word cannot flood the test's output.
    std::string first_line = r.err.substr(0, r.err.find('\n'));
    EXPECT_NE(first_line.find(c.message), std::string::npos) << first_line.substr(0, 200);
    // The limit of 200 bytes also catches a message that shows the shortened word and then the
    // full one somewhere after it.
    EXPECT_LT(first_line.size(), 200u) << first_line.substr(0, 200);
  }
}

// Standard output that cannot be written (a full disk) is an error, said so.
TEST(Output, AWriteErrorOnStandardOutputIsReported) {
  // /dev/full opens like any file and fails each write with "no space left", so the error shows
  // only when output is written or flushed. The first two cases meet it on standard output, the
  // third through the trace's own file.
  struct Case {
    std::vector<std::string> args;
    std::string input;
  } cases[] = {
      {{"--shape"}, "\u0644\u0627\n"},
      {{"--headless", "--script", "-"}, "frames 1\ndump\n"},
      {{"--headless", "--script", "-", "--trace", "/dev/full"}, "frames 1\ndump\n"},
  };
  for (const Case& c : cases) {
    // The last argument sends the app's standard output to /dev/full; standard error stays
    // readable for the message.
    auto r = test::run_app(c.args, c.input, "", "/dev/full");
    EXPECT_NE(r.status, 0) << c.args[0];
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
  }
}

// A run that never dumps keeps only the latest calls, and the next dump says
// how many went; a large settings file is shown whole, in its order.
TEST(Headless, TheCallLogStaysBoundedAndALargeSettingsFileIsShownWhole) {
  test::TempDir data;
  // `3=1` is the entry that the first topic screen writes, as the frame-count test above shows, so
  // this run does not begin as a first open.
  std::string ini = "[app]\n3=1\n[many]\n";
  for (int i = 0; i < 20000; ++i) ini += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  data.write("app.ini", ini);
  std::string script = "frames 60\n";
  // 6000 clicks at 2 calls each make 12000 calls, more than the 10000 that the log keeps.
  for (int i = 0; i < 6000; ++i) script += "key Enter\nframes 1\n";  // a click: stop and play, 2 calls
  auto r = test::run_script(script + "dump\n", data.path);
  ASSERT_EQ(r.status, 0) << r.err;
  const Json& d = r.trace["dumps"][0];
  EXPECT_EQ(d["calls"].size(), 10000u);
  // At least 12000 - 10000 = 2000 calls must have gone. The start adds some calls of its own, so
  // the exact number is left open.
  EXPECT_GE(d["calls_dropped"], 12000 - 10000) << "the clicks' and the start's";
  // The newest call is still there at the end of the list, so it is the oldest that are dropped.
  EXPECT_EQ(d["calls"].back(), Json::parse(R"({"service": "audio", "op": "play", "args": ["aud_shot1", 17]})"))
      << "the latest kept";
  const Json& many = d["ini"]["many"];
  ASSERT_EQ(many.size(), 20000u);
  EXPECT_EQ(many.begin().key(), "k0");
  // The value comes back as a JSON number, although app.ini holds text.
  EXPECT_EQ(many["k19999"], 19999);
}

// A tap that finds no target stops the run with status 3, whether the instance is absent or cannot
// be tapped; the message tells the two apart.
TEST(Headless, TapOnWithoutAnInstanceExitsThree) {
  test::TempDir data;
  // The first dump comes before the failing line, so it must survive in the trace.
  auto r = test::run_script("frames 1\ndump before\ntap-on Button_Play\ndump after\n", data.path);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("no active Button_Play"), std::string::npos) << r.err;
  EXPECT_TRUE(test::dump(r, "before").is_object()) << "the trace so far is still written";

  auto no_box = test::run_script("frames 1\ntap-on FO\n", data.path);
  EXPECT_EQ(no_box.status, 3);
  EXPECT_NE(no_box.err.find("script line 2: the active FO has no hit box to tap"), std::string::npos) << no_box.err;
}

// The script's pointer is the window's: a press below the screen reaches
// none of the page list's items that have scrolled off there.
TEST(Headless, APressOutsideTheScreenIsNobodys) {
  // All three taps use x 136 and differ only in y: 818 lies below the screen and 720 on it. The
  // last tap is the control: it opens an item, so the zero before it cannot come from a wrong x or
  // from a page that does not react.
  test::TempDir data;
  data.write("app.ini", "[app]\n3=1\n");
  auto r = test::run_script(
      "frames 52\ntap-on Button_List\nframes 40\ntap-on Button_Quran\nframes 5\ntap-on Button_QuranP\nframes 5\n"
      "tap 136 818\nframes 5\ntap 136 818\nframes 5\ndump outside\ntap 136 720\nframes 5\ndump inside\n",
      data.path);
  // The route through the buttons depends on each screen being ready after the given frames; a
  // target that is not there yet would end the run with status 3 here.
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::dump(r, "outside")["screen"], "rm_QuranPicture");
  EXPECT_EQ(test::instances(test::dump(r, "outside"), "Texture_Sowar").size(), 0u);
  EXPECT_EQ(test::instances(test::dump(r, "inside"), "Texture_Sowar").size(), 1u) << "an item on the screen opens";
}

// A copy of the shipped assets with one file replaced.
struct BrokenAssets {
  // The app takes its whole assets folder from the variable, so the copy must be complete: with
  // the one file alone, it could stop over another one first.
  test::TempDir dir;
  BrokenAssets(const std::string& file, const std::string& text) {
    std::filesystem::copy(std::string(PRAYER_APP_SOURCE_DIR) + "/assets", dir.path + "/assets",
                          std::filesystem::copy_options::recursive);
    // Written after the copy, so it replaces the shipped text in the copy and leaves the source
    // folder as it is.
    dir.write("assets/" + file, text);
  }
  // The assignment goes in front of the app's command line, so the path is quoted for the shell.
  std::string env() const { return "PRAYER_APP_ASSETS=" + test::quoted(dir.path + "/assets"); }
};

// The shipped art manifest with fewer frames of titles than the screens use.
std::string titles_cut_to(int frames) {
  std::ifstream in(std::string(PRAYER_APP_SOURCE_DIR) + "/assets/art.toml");
  std::string art((std::istreambuf_iterator<char>(in)), {});
  // The count 17 is part of the searched text, so this has to follow the shipped manifest when its
  // number of titles changes.
  const std::string entry = "[strip.spr_Button_Text_ar_Hud]\nframes = 17\n";
  size_t at = art.find(entry);
  // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a function
  // that returns one.
  EXPECT_NE(at, std::string::npos);
  return art.replace(at, entry.size(), "[strip.spr_Button_Text_ar_Hud]\nframes = " + std::to_string(frames) + "\n");
}

TEST(StartUpFiles, ABadLayoutManifestOrConfigurationStopsTheAppNamingFileAndLine) {
  struct Case {
    std::string file, text, message;
  } cases[] = {
      {"layouts/rm_About.txt", "# About\n\nNoSuchThing 10 20\n", "rm_About.txt:3: unknown object type 'NoSuchThing'"},
      {"layouts/rm_Quran.txt", "# list\n\n\nButton_Parents 10\n", "rm_Quran.txt:4: expected"},
      {"layouts/rm_Boot.txt", "Button_Parents ten 20\n", "rm_Boot.txt:1: x 'ten' is not a number"},
      {"layouts/rm_Boot.txt", std::string(100000, 'Q') + " 1 2\n",
       "rm_Boot.txt:1: unknown object type '" + std::string(40, 'Q') + "...'"},
      {"layouts/rm_Boot.txt", "Button_Parents 1 2 depth=deep\n", "rm_Boot.txt:1: expected depth=N"},
      {"art.toml", "[strip.a]\nframes = 2\n", "art.toml:1: strip a has no size"},
      {"art.toml", "[strip.a]\nsize = [1, 2]\norigin = 5\n", "art.toml:3: origin must be a list of 2 numbers"},
      {"art.toml", "[strip.a\n", "art.toml:1:"},
      {"art.toml", "[strip.a]\nframes = 1e30\nsize = [1, 2]\n", "art.toml:2: frames must be a whole number"},
      {"art.toml", "[font.f]\nsize = 4e20\n", "art.toml:1: font f has a bad size"},
      {"art.toml", titles_cut_to(12),
       "rm_prayer_4_maghrib: its title is frame 12 of spr_Button_Text_ar_Hud, which has frames 0 to 11"},
  };
  for (const Case& c : cases) {
    BrokenAssets assets(c.file, c.text);
    test::TempDir data;
    auto r = test::run_script("frames 1\ndump\n", data.path, {}, assets.env());
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The app must stop at the first fault: one line break means one message, with no further
    // errors following from it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one message: " << r.err;
  }
}

// Text beyond ASCII in "..." strings and comments reaches the app as
// written: the About screen opens the configured page with its Arabic path.
TEST(StartUpFiles, ConfigurationTextBeyondAsciiIsKept) {
  test::TempDir data;
  data.write("app.ini", "[app]\n3=1\n");
  // The page mixes two-byte Arabic letters with a character that takes four bytes in UTF-8, so
  // both lengths have to come through unchanged.
  const std::string page = "https://example.org/\u0635\u0644\u0627\u0629?q=\U0001F54C";
  data.write("cfg.toml", "# \u0627\u0644\u0635\u0641\u062D\u0629\nweb_page = \"" + page + "\"\n");
  auto r = test::run_script(
      "frames 53\ntap 60 52\nframes 12\ntap-on Button_About\nframes 30\ntap-on Button_Check_Update\nframes 2\ndump\n",
      data.path, {"--config", data.file("cfg.toml")});
  ASSERT_EQ(r.status, 0) << r.err;
  bool opened = false;
  // `&&` stops at the service's name, so the first argument is read only for browser calls; other
  // calls may have none.
  for (const Json& call : r.trace["dumps"][0]["calls"])
    opened |= call["service"] == "browser" && call["args"][0] == page;
  EXPECT_TRUE(opened) << r.trace["dumps"][0]["calls"].dump();
}

TEST(StartUpFiles, ALayoutThatIsAFolderIsAnErrorNamingIt) {
  // The constructor puts a file there first; it has to go before a folder can take its name.
  BrokenAssets assets("layouts/rm_About.txt", "");
  std::filesystem::remove(assets.dir.file("assets/layouts/rm_About.txt"));
  std::filesystem::create_directory(assets.dir.file("assets/layouts/rm_About.txt"));
  test::TempDir data;
  auto r = test::run_script("frames 1\ndump\n", data.path, {}, assets.env());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("rm_About.txt:0: cannot be read"), std::string::npos) << r.err;
}

TEST(StartUpFiles, Configuration) {
  test::TempDir dir;
  // An empty file is valid and gives 60 frames a second. The bytes C3 A9 are a letter outside
  // ASCII used as a bare key, D8 B5 is an Arabic letter, and FF occurs nowhere in UTF-8, so even a
  // comment holding it is refused.
  struct Case {
    std::string text, message;  // message empty: the run succeeds
    // Compared only when the run succeeds; the 0 of the failing cases is a filler.
    double fps;
  } cases[] = {
      {"frame_rate = 30\nweb_page = \"https://example.org\"\n", "", 30},
      {"", "", 60},
      {"frame_rate = 30\n\nframe_rat = 3\n", "cfg.toml:3: unknown setting frame_rat", 0},
      {"frame_rate = 0\n", "cfg.toml:1: frame_rate must be a number from 1 to 240", 0},
      {"[ads]\nbanner_unit = 5\n", "cfg.toml:2: ads.banner_unit must be a text", 0},
      {"web_page = \"x\n", "cfg.toml:1:", 0},
      {"frame_rate = 30\n\xC3\xA9 = 1\n", "cfg.toml:2:", 0},
      {"web_page = '\xD8\xB5'\n", "cfg.toml:1: a character beyond ASCII in a '...' string", 0},
      {"web_page = \"\\\xD8\xB5\"\n", "cfg.toml:1: a backslash before a character beyond ASCII", 0},
      {"frame_rate = 30 # \xFF\n", "cfg.toml:1: the text is not UTF-8", 0},
  };
  for (const Case& c : cases) {
    dir.write("cfg.toml", c.text);
    auto r = test::run_script("frames 1\ndump\n", dir.path, {"--config", dir.file("cfg.toml")});
    if (c.message.empty()) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.trace["fps"], c.fps);
    } else {
      EXPECT_EQ(r.status, 2);
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
  }
}

TEST(CommandLine, TellsItsVersion) {
  test::Run r = test::run_app({"--version"});
  EXPECT_EQ(r.status, 0);
  // "prayer-app " is 11 characters long, so index 11 is where the version starts. The size is
  // tested before it, which keeps the index inside the text.
  EXPECT_TRUE(r.out.starts_with("prayer-app ") && r.out.size() > 12 && std::isdigit(r.out[11])) << r.out;
}

// The user's data folder, as the pack commands name it: $XDG_DATA_HOME when
// it holds an absolute path, else ~/.local/share.
TEST(CommandLine, TheUsersDataFolderFollowsXdgAndAnEmptyVariableIsUnset) {
  test::TempDir home;
  // HOME points to an empty temporary folder, so the fallback lies in there and the tester's own
  // packs cannot show up.
  const std::string fallback = home.file(".local/share/prayer/prayer-app/content");
  // A relative path is treated like an empty one, as both lead to the fallback. Only the absolute
  // path in the last case moves the folder.
  for (auto [xdg, folder] : {std::pair{std::string("XDG_DATA_HOME="), fallback},
                             {"XDG_DATA_HOME=relative/path", fallback},
                             {"XDG_DATA_HOME=" + home.file("xdg"), home.file("xdg/prayer/prayer-app/content")}}) {
    test::Run r = test::run_app({"--list-packs"}, "", "env HOME=" + test::quoted(home.path) + " " + xdg);
    EXPECT_EQ(r.status, 0) << xdg << ": " << r.err;
    // The folder does not exist in these runs, and that is no error: the command names it and ends
    // with status 0.
    EXPECT_EQ(r.out, "no content packs in " + folder + "\n") << xdg;
  }
}

// A configuration asked for by name that is not there stops the run, naming
// it; a file that leaves settings out keeps the example configuration's.
TEST(StartUpFiles, TheChosenConfigurationIsOverTheExample) {
  test::TempDir dir;
  const std::string absent = dir.file("absent.toml");
  // The option and the environment variable must fail alike. Falling back quietly to the example
  // would hide a mistyped path.
  for (auto [what, args, env] : {std::tuple{"--config", std::vector<std::string>{"--config", absent}, std::string()},
                                 {"$PRAYER_APP_CONFIG", {}, "PRAYER_APP_CONFIG=" + test::quoted(absent)}}) {
    auto r = test::run_script("frames 1\ndump\n", dir.path, args, env);
    EXPECT_EQ(r.status, 2) << what;
    EXPECT_NE(r.err.find(absent + ":0: cannot be read (No such file or directory)"), std::string::npos) << r.err;
  }

  // The file sets the frame rate alone, so the banner's identifier has to come from the example
  // underneath.
  dir.write("cfg.toml", "frame_rate = 30\n");
  auto r = test::run_script("frames 1\ndump\n", dir.path, {"--config", dir.file("cfg.toml")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.trace["fps"], 30);
  EXPECT_EQ(r.trace["dumps"][0]["globals"]["banner_id"], "ca-app-pub-0000000000000000/1111111111")
      << "the example's identifier";

  // The user's own file, found in $XDG_CONFIG_HOME; an empty variable is unset.
  std::filesystem::create_directories(dir.file("xdg/prayer-app"));
  dir.write("xdg/prayer-app/prayer-app.toml", "frame_rate = 20\n");
  // PRAYER_APP_CONFIG is removed first, since one inherited from the tester's shell would choose
  // another file. In the second case the variable is empty and HOME names a folder that was never
  // made, so no user file is found and the rate stays 60.
  for (auto [env, fps] : {std::pair{"XDG_CONFIG_HOME=" + dir.file("xdg"), 20},
                          {"XDG_CONFIG_HOME= HOME=" + dir.file("nohome"), 60}}) {
    auto user = test::run_script("frames 1\ndump\n", dir.path, {}, "env -u PRAYER_APP_CONFIG " + env);
    EXPECT_EQ(user.status, 0) << user.err;
    EXPECT_EQ(user.trace["fps"], fps) << env;
  }
}

}  // namespace
