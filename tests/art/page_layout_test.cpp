// The teaching pages as a user sees them in the app: every word within
// reach of the page bar and clear of the page bar itself, clear of the
// closed drawer's handle on the topic screens, and clear of the buttons
// that travel with the About and ablution pages, which follow the text
// without an empty band. What is drawn where is read from the generated
// PNG frames (prayer-art ink), not from the layout code.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/art.hpp"
#include "temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

const std::string kSource = PRAYER_APP_SOURCE_DIR;
const std::string kGenerated = PRAYER_APP_GENERATED_DIR;
const std::string kTool = kGenerated + "/../tools/prayer-art";

// Where the screen shows scrolled content: below the header band, above
// the banner band.
constexpr double kContentTop = 150, kContentBottom = 740;
// The page bar stands at (466, 445); its slider runs 10 px inside the bar.
constexpr double kBarX = 466, kBarY = 445, kSliderInset = 10;
// The drawer's track stands at x 192; its handle rests at x 46 when the
// drawer is closed on the topic screens, and on the other screens it is
// parked at x -23, the track's left drag limit.
constexpr double kTrackX = 192, kHandleClosedX = 46, kHandleParkedX = -23;

struct Ink {
  bool any = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// What is drawn on the frame's ground inside the box, from the generator's
// own reading of the PNG.
Ink ink(const std::string& png, double x1, double y1, double x2, double y2) {
  std::ostringstream cmd;
  cmd << kTool << " ink " << png << " " << x1 << " " << y1 << " " << x2 << " " << y2;
  std::string out;
  if (FILE* p = ::popen(cmd.str().c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
  }
  Ink i;
  std::istringstream in(out);
  if (out.rfind("none", 0) == 0) return i;
  if (!(in >> i.x1 >> i.y1 >> i.x2 >> i.y2)) ADD_FAILURE() << cmd.str() << " printed: " << out;
  i.any = true;
  return i;
}

std::string frame_png(const std::string& strip, int frame) {
  return kGenerated + "/art/" + strip + "/" + std::to_string(frame) + ".png";
}

struct PageCase {
  const char* strip;
  double follow;                // the page's y is follow - slider y
  bool beside_drawer_handle;    // a topic screen, where the closed handle rests
  std::vector<double> buttons;  // centres of its buttons, below the page's y
  bool sheet_buttons = false;   // a sheet of a long page, with the buttons between sheets at its foot
};

// The pages' y and their buttons' offsets as the screens place them; every
// sheet of a long page follows the slider as its first sheet does.
const PageCase kPages[] = {
    {"spr_Difinition_Texture", 700, true, {}},  // the four topic pages
    {"spr_Types_Texture", 700, true, {}, true},
    {"spr_Types_Texture_2", 700, true, {}, true},
    {"spr_Types_Texture_3", 700, true, {}, true},
    {"spr_Steps_Texture", 700, true, {}, true},
    {"spr_Steps_Texture_2", 700, true, {}, true},
    {"spr_Steps_Texture_3", 700, true, {}, true},
    {"spr_Conditions_Texture", 700, true, {}, true},
    {"spr_Conditions_Texture_2", 700, true, {}, true},
    {"spr_About_Texture", 600, false, {246, 330}},            // check for updates, new features
    {"spr_Ablutions_Texture", 600, false, {276, 365}, true},  // for children, for adults
    {"spr_Ablutions_Texture_2", 600, false, {276, 365}, true},
    {"spr_Ablutions_Texture_3", 600, false, {276, 365}, true},
    {"spr_Surahs_Texture", 700, false, {}},  // about the surahs: a Quran screen, no drawer
};

// The buttons between sheets stand with their centre this far above the
// sheet's foot (src/screens/pages.cpp).
constexpr double kSheetButtonAboveFoot = 30;

class PageLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kTool)) GTEST_SKIP() << "no generator at " << kTool;
    art = platform::ArtManifest::load(kSource + "/assets/art.toml");
  }
  const platform::Strip& strip(const char* name) {
    platform::StripId id = art.strip_id(name);
    EXPECT_NE(id, platform::kNoStrip) << name;
    return art.strip(id);
  }
  platform::ArtManifest art;
};

TEST_F(PageLayout, EveryWordIsWithinReachOfThePageBarAndClearOfIt) {
  const platform::Strip& bar = strip("spr_page_Bar");
  double slider_top = kBarY - bar.height / 2.0 + kSliderInset;
  double slider_bottom = kBarY + bar.height / 2.0 - kSliderInset;
  double bar_left = kBarX - bar.width / 2.0;
  for (const PageCase& c : kPages) {
    const platform::Strip& s = strip(c.strip);
    // A page row r shows at follow - slider - origin + r; over the slider's
    // travel the rows from first to last come into the content window.
    double first = kContentTop - (c.follow - slider_top - s.origin_y);
    double last = kContentBottom - (c.follow - slider_bottom - s.origin_y);
    for (int f = 0; f < s.frames; ++f) {
      SCOPED_TRACE(std::string(c.strip) + " frame " + std::to_string(f));
      Ink all = ink(frame_png(c.strip, f), 0, 0, s.width, s.height);
      ASSERT_TRUE(all.any);
      EXPECT_GE(all.y1, first + 4) << "the top of the page never comes out from under the header";
      EXPECT_LE(all.y2, last - 4) << "the end of the page never comes out from under the banner band";
      EXPECT_LE(all.x2, bar_left) << "text runs under the page bar";
      EXPECT_GE(all.x1, 4) << "text runs off the left edge";
    }
  }
}

TEST_F(PageLayout, TopicPagesKeepTheirTextOutOfTheClosedDrawerHandlesColumn) {
  const platform::Strip& handle = strip("spr_sound_slider");
  // The pages scroll under the handle, so its whole column must stay clear,
  // with a few pixels to spare.
  double column_end = kHandleClosedX - handle.origin_x + handle.width + 6;
  for (const PageCase& c : kPages) {
    if (!c.beside_drawer_handle) continue;
    const platform::Strip& s = strip(c.strip);
    for (int f = 0; f < s.frames; ++f) {
      SCOPED_TRACE(std::string(c.strip) + " frame " + std::to_string(f));
      Ink under = ink(frame_png(c.strip, f), 0, 0, column_end, s.height);
      EXPECT_FALSE(under.any) << "drawn at x " << under.x1 << ".." << under.x2 << ", y " << under.y1 << ".." << under.y2
                              << " of the page, behind the handle (x < " << column_end << ")";
    }
  }
}

TEST_F(PageLayout, PageButtonsLieOnAClearBandThatTheTextLeadsIntoAndGoesOnFrom) {
  const platform::Strip& button = strip("spr_Button_2");
  constexpr double kSpare = 4, kMostGap = 48;  // the widest empty band allowed beside the buttons
  for (const PageCase& c : kPages) {
    if (c.buttons.empty()) continue;
    const platform::Strip& s = strip(c.strip);
    // A button at page y + offset stands at row origin + offset of the page.
    double top = s.origin_y + c.buttons.front() - button.height / 2.0;
    double bottom = s.origin_y + c.buttons.back() + button.height / 2.0;
    for (int f = 0; f < s.frames; ++f) {
      SCOPED_TRACE(std::string(c.strip) + " frame " + std::to_string(f));
      std::string png = frame_png(c.strip, f);
      Ink under = ink(png, 0, top - kSpare, s.width, bottom + kSpare);
      EXPECT_FALSE(under.any) << "drawn at rows " << under.y1 << ".." << under.y2 << ", beside or under the buttons ("
                              << top << ".." << bottom << ")";
      EXPECT_TRUE(ink(png, 0, top - kMostGap, s.width, top - kSpare).any)
          << "an empty band of more than " << kMostGap << " px above the buttons";
      EXPECT_TRUE(ink(png, 0, bottom + kSpare, s.width, bottom + kMostGap).any)
          << "an empty band of more than " << kMostGap << " px below the buttons";
    }
  }
}

TEST_F(PageLayout, SheetsKeepTheBandOfTheButtonsBetweenSheetsClear) {
  const platform::Strip& button = strip("spr_Button_Sheet");
  constexpr double kSpare = 4;
  for (const PageCase& c : kPages) {
    if (!c.sheet_buttons) continue;
    const platform::Strip& s = strip(c.strip);
    double centre = s.height - kSheetButtonAboveFoot;
    for (int f = 0; f < s.frames; ++f) {
      SCOPED_TRACE(std::string(c.strip) + " frame " + std::to_string(f));
      Ink under = ink(frame_png(c.strip, f), 0, centre - button.height / 2.0 - kSpare, s.width, s.height);
      EXPECT_FALSE(under.any) << "drawn at rows " << under.y1 << ".." << under.y2 << ", where the buttons between sheets stand";
    }
  }
}

TEST_F(PageLayout, PrayerPagesStandBetweenTheirTabsAndTheLinkAtTheirFoot) {
  // The prayer pages stand still at (240, 445), under the tabs at y 124 and
  // over the prayer-time link at y 692 (as the prayer screens' layouts
  // place them).
  constexpr double kPageY = 445, kTabsY = 124, kLinkY = 692, kSpare = 4;
  const platform::Strip& tab = strip("spr_Button_Prayers_List");
  const platform::Strip& link = strip("spr_Prayer_Time_Link");
  for (const char* name : {"spr_prayers_defini_ar_Light", "spr_prayers_defini_ar_Dark"}) {
    const platform::Strip& s = strip(name);
    double top = kPageY - s.origin_y;  // the screen row of the frame's row 0
    for (int f = 0; f < s.frames; ++f) {
      SCOPED_TRACE(std::string(name) + " frame " + std::to_string(f));
      Ink all = ink(frame_png(name, f), 0, 0, s.width, s.height);
      ASSERT_TRUE(all.any);
      EXPECT_GE(top + all.y1, kTabsY - tab.origin_y + tab.height + kSpare) << "drawn under the tabs";
      EXPECT_LE(top + all.y2, kLinkY - link.origin_y - kSpare) << "drawn under the prayer-time link";
    }
  }
}

TEST_F(PageLayout, NothingOfTheDrawerShowsWhereItsHandleIsParked) {
  // On the screens without a drawer the handle is parked over the left end
  // of the track: whatever of either lies at x >= 0 is on screen.
  struct Piece {
    const char* strip;
    double x;
  };
  const Piece pieces[] = {{"spr_sound_slider", kHandleParkedX}, {"spr_sound_Bar", kTrackX}};
  for (const Piece& p : pieces) {
    const platform::Strip& s = strip(p.strip);
    double first_shown = -(p.x - s.origin_x);  // the frame column at screen x 0
    for (int f = 0; f < s.frames; ++f) {
      SCOPED_TRACE(std::string(p.strip) + " frame " + std::to_string(f));
      Ink shown = ink(frame_png(p.strip, f), std::max(0.0, first_shown), 0, s.width, s.height);
      EXPECT_FALSE(shown.any) << "frame x " << shown.x1 << ".." << shown.x2 << " shows at screen x "
                              << shown.x1 + p.x - s.origin_x;
    }
  }
}

TEST_F(PageLayout, SurahPageKeepsItsTableBetweenThePageMarginAndThePageBar) {
  // The Quran screen has no drawer, so the table may take the width from
  // x 24 to x 440, well left of the page bar (x 452 on).
  const platform::Strip& s = strip("spr_Surahs_Texture");
  for (int f = 0; f < s.frames; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    Ink all = ink(frame_png("spr_Surahs_Texture", f), 0, 0, s.width, s.height);
    ASSERT_TRUE(all.any);
    EXPECT_GE(all.x1, 24);
    EXPECT_LE(all.x2, 440);
  }
}

TEST_F(PageLayout, QuranPagesKeepTheirWordsBelowTheShownToolbarAndAboveTheControlBar) {
  // The viewer's toolbar covers y 0..64 while shown; the control bar
  // (spr_Photo_Controller at (240, 648)) shows through the page's window.
  const platform::Strip& bar = strip("spr_Photo_Controller");
  double bar_top = 648 - bar.origin_y, bar_left = 240 - bar.origin_x;
  for (const char* name : {"spr_tex_Sowar_Light", "spr_tex_Sowar_Dark"}) {
    const platform::Strip& s = strip(name);
    for (int f = 0; f < s.frames; ++f) {
      SCOPED_TRACE(std::string(name) + " frame " + std::to_string(f));
      std::string png = frame_png(name, f);
      EXPECT_FALSE(ink(png, 40, 30, 440, 64).any) << "under the toolbar, inside the page's frame lines";
      Ink words = ink(png, 30, 64, 450, bar_top);
      ASSERT_TRUE(words.any);
      EXPECT_LE(words.y2, bar_top - 8);
      EXPECT_FALSE(ink(png, 30, bar_top, bar_left, 736).any) << "beside the control bar";
    }
  }
}

// ----------------------------------------------------------- page markup

// A manifest with one page strip of the given keys, and its content file.
void write_page(const test::TempDir& tmp, const std::string& keys, const std::string& content) {
  fs::create_directories(tmp.file("assets/content"));
  tmp.write("assets/content/page.txt", content);
  tmp.write("assets/art.toml",
            "[strip.spr_Sample_Texture]\nframes = 1\nsize = [480, 400]\nlook = \"page\"\ntheme = \"light\"\n"
            "content = \"page.txt\"\ntext_size = 16\n" +
                keys +
                "\n[art.fonts]\nfiles = [\"/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf\","
                " \"/usr/share/fonts/truetype/noto/NotoNaskhArabic-Bold.ttf\"]\n"
                "ui = \"Noto Naskh Arabic\"\ntitle = \"Noto Naskh Arabic\"\nquran = \"Noto Naskh Arabic\"\n"
                "latin = \"Noto Naskh Arabic\"\n[art.palette.light]\n"
                "background = \"#F6F0E2\"\nheading = \"#1D5A46\"\nink = \"#2F2A22\"\nnote = \"#EDE3CB\"\n"
                "gold = \"#B08433\"\naccent = \"#1D5A46\"\nsurface = \"#FBF7EE\"\nmuted = \"#6F6553\"\n"
                "figure = \"#1D5A46\"\nfigure_skin = \"#C49467\"\nfigure_mat = \"#D6C7A2\"\n");
}

// Generates the sample page and returns the generator's exit status and
// what it printed.
std::pair<int, std::string> generate_page(const test::TempDir& tmp) {
  std::string log = tmp.file("tool.log");
  int status = std::system(
      (kTool + " generate " + tmp.path + " " + tmp.file("out") + " spr_Sample_Texture > " + log + " 2>&1").c_str());
  return {WEXITSTATUS(status), tmp.read("tool.log")};
}

TEST(PageMarkup, GeneratorLaysOutAPageOrRefusesOneThatCannotBeRead) {
  if (!fs::exists(kTool)) GTEST_SKIP() << "no generator at " << kTool;
  const std::string para = "الصلاة عبادة ذات أقوال وأفعال مخصوصة، تُفتتح بالتكبير وتُختتم بالتسليم.\n\n";
  std::string long_page = "# عنوان\n";
  for (int i = 0; i < 12; ++i) long_page += para;
  struct Case {
    const char* what;
    std::string keys, content;
    const char* message;                  // empty: the page is drawn
    double clear_from = 0, clear_to = 0;  // rows that must stay clear when drawn
  };
  const Case cases[] = {
      {"text above and below a kept band", "keep_clear = [160, 240]", "# عنوان\n" + para + "^\n" + para, "", 160, 240},
      {"a block that would reach into the band starts below it", "keep_clear = [100, 200]", "# عنوان\n" + para, "", 100,
       200},
      {"a page that runs past its end", "", long_page, "px past the end of spr_Sample_Texture"},
      {"a ^ below the band", "keep_clear = [20, 40]", "# عنوان\n" + para + "^\n",
       "^ needs the text above to end before the band kept clear"},
      {"a column outside the frame", "column = [84, 500]", para, "the column of spr_Sample_Texture"},
      {"a fact row without its bar", "", ": الوقت من الزوال\n", "a fact row needs key | value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir tmp;
    write_page(tmp, c.keys, c.content);
    std::string log = tmp.file("tool.log");
    int status = std::system(
        (kTool + " generate " + tmp.path + " " + tmp.file("out") + " spr_Sample_Texture > " + log + " 2>&1").c_str());
    std::string output = tmp.read("tool.log");
    if (!*c.message) {
      ASSERT_EQ(WEXITSTATUS(status), 0) << output;
      std::string png = tmp.file("out/art/spr_Sample_Texture/0.png");
      EXPECT_TRUE(ink(png, 0, 0, 480, c.clear_from).any);
      EXPECT_FALSE(ink(png, 0, c.clear_from, 480, c.clear_to).any);
      EXPECT_TRUE(ink(png, 0, c.clear_to, 480, 400).any);
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 1) << output;
      EXPECT_NE(output.find("assets/content/page.txt"), std::string::npos) << output;
      EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
  }
}

TEST(PageMarkup, FiguresOfThePositionsStandBesideTheirStepOrInARow) {
  if (!fs::exists(kTool)) GTEST_SKIP() << "no generator at " << kTool;
  const std::string step = "+ *الركوع*: تكبّر وتنحني.\n";
  const std::string png = "out/art/spr_Sample_Texture/0.png";
  // The column is the default, x 24 to 440; a figure standing is 100
  // units tall, 50 px at the default scale.
  struct Case {
    const char* what;
    std::string content;
    double left_most, least_height;  // the ink's left edge at most, its height at least
  };
  const Case cases[] = {
      {"a short step alone keeps to the right", step, 440, 0},
      {"a figure at the column's left end beside its step", "@ standing\n" + step, 30, 50},
      {"a row of figures across the column", "@@ takbir standing bowing rising prostration sitting tashahhud salam\n",
       30, 50},
  };
  double alone_left = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir tmp;
    write_page(tmp, "", c.content);
    auto [status, output] = generate_page(tmp);
    ASSERT_EQ(status, 0) << output;
    Ink all = ink(tmp.file(png), 0, 0, 480, 400);
    ASSERT_TRUE(all.any);
    EXPECT_GE(all.x1, 24);
    EXPECT_LE(all.x2, 440);
    EXPECT_LE(all.x1, c.left_most);
    EXPECT_GE(all.y2 - all.y1, c.least_height);
    if (c.least_height == 0) alone_left = all.x1;
  }
  EXPECT_GT(alone_left, 200) << "the short step should leave the column's left end empty";
}

TEST(PageMarkup, GeneratorRefusesFiguresItCannotPlace) {
  if (!fs::exists(kTool)) GTEST_SKIP() << "no generator at " << kTool;
  struct Case {
    const char* what;
    std::string content;
    const char* message;
  };
  const Case cases[] = {
      {"an unknown position", "@ dancing\n+ خطوة.\n", "no position named \"dancing\""},
      {"a figure before a heading", "@ bowing\n## عنوان\n", "@ needs a step, bullet or paragraph on the next line"},
      {"a figure at the end of the page", "+ خطوة.\n@ bowing\n", "@ needs a step, bullet or paragraph"},
      {"a row without positions", "@@\n", "@@ needs the positions to show"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir tmp;
    write_page(tmp, "", c.content);
    auto [status, output] = generate_page(tmp);
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("assets/content/page.txt"), std::string::npos) << output;
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
  }
}

// A manifest with one surah table strip of the given keys, beside a copy
// of the Quran extract it reads.
void write_surah_table(const test::TempDir& tmp, const std::string& keys) {
  fs::create_directories(tmp.file("assets/quran"));
  fs::copy_file(kSource + "/assets/quran/verses.json", tmp.file("assets/quran/verses.json"));
  tmp.write("assets/art.toml",
            "[strip.spr_Sample_Surahs]\nframes = 1\nsize = [480, 400]\nlook = \"surah_table\"\ntheme = \"light\"\n"
            "title = \"عن السور\"\nintro = \"لكل سورة رقمها وعدد آياتها\"\nmeccan = \"مكية\"\nmedinan = \"مدنية\"\n" +
                keys +
                "\n[art.fonts]\nfiles = [\"/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf\","
                " \"/usr/share/fonts/truetype/noto/NotoNaskhArabic-Bold.ttf\"]\n"
                "ui = \"Noto Naskh Arabic\"\ntitle = \"Noto Naskh Arabic\"\nquran = \"Noto Naskh Arabic\"\n"
                "latin = \"Noto Naskh Arabic\"\n[art.palette.light]\n"
                "background = \"#F6F0E2\"\nheading = \"#1D5A46\"\nink = \"#2F2A22\"\nnote = \"#EDE3CB\"\n"
                "gold = \"#B08433\"\nmuted = \"#6F6553\"\n");
}

TEST(SurahTable, GeneratorDrawsATableOrRefusesOneThatCannotBeRead) {
  if (!fs::exists(kTool)) GTEST_SKIP() << "no generator at " << kTool;
  const std::string heads = "columns = [\"السورة\", \"رقمها\", \"آياتها\", \"نزولها\"]\n";
  struct Case {
    const char* what;
    std::string keys;
    const char* message;  // empty: the table is drawn
  };
  const Case cases[] = {
      {"a short table", heads + "surahs = [1, 110, 98]", ""},
      {"more rows than the frame holds", heads + "surahs = [1, 114, 113, 112, 111, 110, 109, 108, 107, 106, 105]",
       "px past the end of its frame"},
      {"text smaller than the pages allow", heads + "surahs = [1]\ntext_size = 12", "needs a text_size of 15 or more"},
      {"a surah the extract does not hold", heads + "surahs = [1, 50]", "has no surah 50"},
      {"three column heads", "columns = [\"السورة\", \"رقمها\", \"آياتها\"]\nsurahs = [1]", "needs four column heads"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir tmp;
    write_surah_table(tmp, c.keys);
    std::string log = tmp.file("tool.log");
    int status = std::system(
        (kTool + " generate " + tmp.path + " " + tmp.file("out") + " spr_Sample_Surahs > " + log + " 2>&1").c_str());
    std::string output = tmp.read("tool.log");
    if (!*c.message) {
      ASSERT_EQ(WEXITSTATUS(status), 0) << output;
      Ink all = ink(tmp.file("out/art/spr_Sample_Surahs/0.png"), 0, 0, 480, 400);
      EXPECT_TRUE(all.any);
      EXPECT_GE(all.x1, 24);
      EXPECT_LE(all.x2, 440);
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 1) << output;
      EXPECT_NE(output.find("spr_Sample_Surahs"), std::string::npos) << output;
      EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
  }
}

}  // namespace
