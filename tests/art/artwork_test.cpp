// The generated artwork and sounds against the art manifest, as the
// runtime reads it, and the Quran extract against the quran-json package.
#include <gtest/gtest.h>
#include <toml++/toml.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/art.hpp"
#include "platform/sound_files.hpp"
#include "temp_dir.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kSource = PRAYER_APP_SOURCE_DIR;
const std::string kGenerated = PRAYER_APP_GENERATED_DIR;
// The generator sits in a tools folder beside the generated one. It may be absent, so run_tool
// looks for it before use.
const std::string kTool = kGenerated + "/../tools/prayer-art";

// Reads in binary mode, so the bytes compare exactly. A file that cannot be opened gives an empty
// string and no error, which callers meet as a zero PngHeader or a JSON parse exception.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

json read_json(const std::string& path) { return json::parse(read_file(path)); }

struct PngHeader {
  uint32_t width = 0, height = 0;
  int bit_depth = 0, colour_type = 0;
};

// Gives an all-zero header for a missing, short or non-PNG file, so the size checks of the callers
// fail on it without a check of their own.
PngHeader png_header(const std::string& path) {
  std::string d = read_file(path);
  // Each char goes through uint8_t first, since a signed char of 0x80 or more would smear its sign
  // over the higher bytes. The bytes 00 00 01 E0 give 480.
  auto be32 = [&](size_t at) {
    return uint32_t(uint8_t(d[at])) << 24 | uint32_t(uint8_t(d[at + 1])) << 16 | uint32_t(uint8_t(d[at + 2])) << 8 |
           uint8_t(d[at + 3]);
  };
  // 33 bytes are the 8 of the signature plus a whole IHDR chunk: length 4, type 4, data 13, CRC 4.
  // The size test stands first so that the reads up to d[25] stay within the string.
  if (d.size() < 33 || d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || d.compare(12, 4, "IHDR") != 0) return {};
  return {be32(16), be32(20), uint8_t(d[24]), uint8_t(d[25])};
}

// Runs the generator; returns its exit status and what it printed.
std::pair<int, std::string> run_tool(const std::string& args, const test::TempDir& tmp) {
  // -1 marks an absent generator. WEXITSTATUS gives 0 to 255, so no real run can return it, and
  // the tests turn it into a skip instead of a failure.
  if (!fs::exists(kTool)) return {-1, "no generator at " + kTool};
  std::string log = tmp.file("tool.log");
  // The shell splits `args` at spaces, which lets a caller pass folders and several strip names in
  // one string. Both output streams go to the log, so refusals written to either can be searched.
  int status = std::system((kTool + " " + args + " > " + log + " 2>&1").c_str());
  return {WEXITSTATUS(status), read_file(log)};
}

platform::ArtManifest manifest() { return platform::ArtManifest::load(kSource + "/assets/art.toml"); }

TEST(Artwork, EveryStripHasExactlyItsFramesAtTheManifestSizeInRgba) {
  platform::ArtManifest art = manifest();
  // Without a lower bound, a manifest that loaded with no strips would pass the loop below
  // untested.
  ASSERT_GT(art.strips().size(), 60u);
  for (const platform::Strip& s : art.strips()) {
    SCOPED_TRACE(s.name);
    std::string folder = kGenerated + "/art/" + s.name;
    ASSERT_TRUE(fs::is_directory(folder));
    // The count catches surplus files, and the loop below needs 0.png to frames-1.png to be there.
    // Together they allow exactly the manifest's frames.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), s.frames);
    for (int f = 0; f < s.frames; ++f) {
      PngHeader h = png_header(folder + "/" + std::to_string(f) + ".png");
      EXPECT_EQ(h.width, uint32_t(s.width)) << "frame " << f;
      EXPECT_EQ(h.height, uint32_t(s.height)) << "frame " << f;
      EXPECT_EQ(h.bit_depth, 8);
      // In a PNG header colour type 6 is truecolour with alpha, which at a bit depth of 8 makes 4
      // bytes a pixel.
      EXPECT_EQ(h.colour_type, 6) << "frame " << f << " is not RGBA";
    }
  }
}

TEST(Artwork, PlaceholderSoundsLastTheirManifestLengthAndStayQuiet) {
  platform::ArtManifest art = manifest();
  std::set<double> lengths;
  int placeholders = 0;
  for (const platform::Sound& s : art.sounds()) {
    SCOPED_TRACE(s.name);
    std::string path = kGenerated + "/sounds/" + s.name + ".wav";
    if (!s.has_placeholder) {
      EXPECT_FALSE(std::filesystem::exists(path)) << "only a pack gives it";
      continue;
    }
    ++placeholders;
    std::optional<double> seconds = platform::sound_file_seconds(path);
    // Stops the test before the empty optional is read when the file is missing or unreadable.
    ASSERT_TRUE(seconds.has_value());
    EXPECT_NEAR(*seconds, s.seconds, 1e-4);
    lengths.insert(*seconds);
    std::string d = read_file(path);
    // The peak scan takes samples from byte 44, which holds only if the data chunk's tag is at 36,
    // followed by its 4-byte size. A longer header would have its bytes read as sound.
    ASSERT_EQ(d.compare(36, 4, "data"), 0);
    int peak = 0;
    // Samples are 16-bit little-endian pairs: the bytes 00 80 give -32768. The value is widened to
    // int before abs, so that 32768 fits. An odd last byte is left out.
    for (size_t at = 44; at + 1 < d.size(); at += 2)
      peak = std::max(peak, std::abs(int(int16_t(uint8_t(d[at]) | uint8_t(d[at + 1]) << 8))));
    EXPECT_GT(peak, 0);
    // The limit is 11468.45, so the loudest sample may be 11468 at most; the check above rules out
    // silence.
    EXPECT_LT(peak, 32767 * 0.35) << "placeholders are quiet";
  }
  // The set merges equal lengths, so two placeholders of the same duration make it smaller than
  // the count.
  EXPECT_EQ(int(lengths.size()), placeholders) << "every recitation has its own length";
}

TEST(Artwork, GeneratingAgainGivesTheSameBytes) {
  test::TempDir tmp;
  const char* strips[] = {"spr_Button_Text_ar_Hud", "spr_tex_Sowar_Dark", "spr_Steps_Texture", "spr_Button_On_Off"};
  // The generator takes the source root, the output folder and then the strips to draw; its frames
  // land in art/<strip> under the output folder.
  std::string args = "generate " + kSource + " " + tmp.path;
  for (const char* s : strips) args += std::string(" ") + s;
  auto [status, output] = run_tool(args, tmp);
  if (status == -1) GTEST_SKIP() << output;
  ASSERT_EQ(status, 0) << output;
  // Walks the fresh frames and looks up the built one of the same name. If that one is missing it
  // reads as empty, and the comparison fails.
  for (const char* s : strips)
    for (const auto& frame : fs::directory_iterator(tmp.path + "/art/" + s)) {
      std::string built = kGenerated + "/art/" + s + "/" + frame.path().filename().string();
      EXPECT_EQ(read_file(frame.path()), read_file(built)) << built;
    }
}

// A minimal manifest with one label strip, for the generator's refusals.
std::string one_label_manifest(const std::string& labels) {
  // `labels` is pasted in as TOML array text, while the frame count stays at 2 and the size at 100
  // x 40. The cases below rely on these numbers in the messages they expect.
  return "[strip.spr_Sample_Light]\nframes = 2\nsize = [100, 40]\nlook = \"label\"\nlabels = " + labels +
         "\n[art.fonts]\nfiles = [\"/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf\"]\n"
         "ui = \"Noto Naskh Arabic\"\ntitle = \"Noto Naskh Arabic\"\nquran = \"Noto Naskh Arabic\"\n"
         "latin = \"Noto Naskh Arabic\"\n[art.palette.light]\nlabel = \"#1D5A46\"\n";
}

TEST(Artwork, GeneratorRefusesWhatItCannotDrawAsTheManifestSays) {
  struct Case {
    const char* what;
    std::string labels;
    bool artist_frame;  // a wrong-sized replacement dropped in assets/art
    // Part of the refusal to look for in the output; an empty string means that the strip must be
    // drawn.
    const char* message;
  };
  const Case cases[] = {
      {"the labels of a strip", R"(["نعم", "لا"])", false, ""},
      {"one label too few", R"(["نعم"])", false, "has 1 entries in labels for 2 frames"},
      {"a label wider than its frame", R"(["نعم", "هذه عبارة طويلة جدا لا تتسع لإطار صغير"])", false, "does not fit"},
      {"an artist's frame of the wrong size", R"(["نعم", "لا"])", true, "that is not 100 x 40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir tmp;
    // Also makes the assets folder that art.toml is written to. In the cases without an artist's
    // frame the strip's folder stays empty.
    fs::create_directories(tmp.file("assets/art/spr_Sample_Light"));
    tmp.write("assets/art.toml", one_label_manifest(c.labels));
    if (c.artist_frame)
      fs::copy_file(kGenerated + "/art/Button_open/0.png", tmp.file("assets/art/spr_Sample_Light/1.png"));
    auto [status, output] = run_tool("generate " + tmp.path + " " + tmp.file("out") + " spr_Sample_Light", tmp);
    if (status == -1) GTEST_SKIP() << output;
    if (!*c.message) {
      EXPECT_EQ(status, 0) << output;
      // Looks at the second frame, so it also shows that the run went past the first; a file not
      // written would give width 0.
      EXPECT_EQ(png_header(tmp.file("out/art/spr_Sample_Light/1.png")).width, 100u);
    } else {
      EXPECT_EQ(status, 1);
      EXPECT_NE(output.find("spr_Sample_Light"), std::string::npos) << output;
      EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
  }
}

// ------------------------------------------------------------ Quran text

struct Span {
  // A run of verses of one surah on one page, with both ends included. Pages count from 0, surahs
  // and verses from 1.
  int page, surah, first, last;
};

std::vector<Span> pages() {
  std::ifstream in(kSource + "/assets/quran/pages.txt");
  std::vector<Span> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    Span s{};
    char colon, dash;
    // The two chars swallow the separators: "3 112:1-4" gives page 3, surah 112, verses 1 to 4. A
    // line that does not parse is still kept, with zeros in the fields not read, so the page
    // checks can fail on it.
    std::istringstream(line) >> s.page >> s.surah >> colon >> s.first >> dash >> s.last;
    out.push_back(s);
  }
  return out;
}

TEST(QuranText, EveryVerseAndSurahFactOfTheExtractIsThePackages) {
  json package = read_json(kSource + "/node_modules/quran-json/dist/quran.json");
  json extract = read_json(kSource + "/assets/quran/verses.json");
  int verses = 0;
  for (auto& [number, surah] : extract.at("surahs").items()) {
    // The package is an array in surah order, so key "114" is found at index 113. The id assertion
    // confirms that order before the facts are compared; verses are looked up the same way.
    const json& original = package.at(size_t(std::stoi(number) - 1));
    ASSERT_EQ(original.at("id"), std::stoi(number));
    EXPECT_EQ(surah.at("name"), original.at("name")) << "surah " << number;
    EXPECT_EQ(surah.at("total_verses"), original.at("total_verses")) << "surah " << number;
    EXPECT_EQ(surah.at("type"), original.at("type")) << "surah " << number;
    for (auto& [verse, text] : surah.at("verses").items()) {
      EXPECT_EQ(text, original.at("verses").at(size_t(std::stoi(verse) - 1)).at("text")) << number << ":" << verse;
      ++verses;
    }
  }
  int on_pages = 0;
  // Both ends count, so verses 1 to 7 add 7.
  for (const Span& s : pages()) on_pages += s.last - s.first + 1;
  EXPECT_GE(verses, on_pages) << "the extract holds at least every verse of the pages";
}

TEST(QuranText, PagesHoldAlFatihaThenTheSurahsFromAnNasBackToAdDuhaInFull) {
  json package = read_json(kSource + "/node_modules/quran-json/dist/quran.json");
  json extract = read_json(kSource + "/assets/quran/verses.json");
  std::vector<Span> spans = pages();
  // Also keeps surah_of_page[p] in range below, as that list has 1 + 17 + 6 = 24 entries.
  ASSERT_EQ(spans.size(), 24u);
  // Page 0 is Al-Fatiha, 1 to 17 the surahs 114 down to 98, 18 the rest of
  // 98, 19 to 23 the surahs 97 down to 93.
  std::vector<int> surah_of_page{1};
  for (int s = 114; s >= 98; --s) surah_of_page.push_back(s);
  // Starts at 98 again, as that surah fills pages 17 and 18.
  for (int s = 98; s >= 93; --s) surah_of_page.push_back(s);
  // For each surah met so far, the verse its next page must begin with. A surah not yet in the map
  // has to begin at verse 1.
  std::map<int, int> next_verse;
  for (size_t p = 0; p < spans.size(); ++p) {
    const Span& s = spans[p];
    SCOPED_TRACE("page " + std::to_string(p));
    EXPECT_EQ(s.page, int(p));
    EXPECT_EQ(s.surah, surah_of_page[p]);
    EXPECT_EQ(s.first, next_verse.count(s.surah) ? next_verse[s.surah] : 1) << "verses run on without a gap";
    next_verse[s.surah] = s.last + 1;
    // On this non-const json, operator[] adds a null for an absent surah, so a gap in the extract
    // fails the expectation instead of throwing.
    for (int v = s.first; v <= s.last; ++v)
      EXPECT_TRUE(extract["surahs"][std::to_string(s.surah)]["verses"].contains(std::to_string(v)));
  }
  // After the loop each entry is one past the last verse shown, so this catches a surah cut short
  // on its final page.
  for (auto& [surah, next] : next_verse)
    EXPECT_EQ(next - 1, package.at(size_t(surah - 1)).at("total_verses").get<int>()) << "surah " << surah << " ends";
  EXPECT_GT(spans[17].last, 1) << "Al-Bayyinah is split across two pages";
}

// The surah numbers a strip of the manifest names in its "surahs" key.
std::vector<int> surahs_of(const toml::table& manifest, const std::string& strip) {
  // A strip without the key gives an empty list, and an entry that is not a number becomes 0.
  // Neither can equal the catalogue.
  std::vector<int> out;
  if (const toml::array* a = manifest.at_path("strip." + strip + ".surahs").as_array())
    for (const toml::node& n : *a) out.push_back(int(n.value_or(int64_t(0))));
  return out;
}

TEST(QuranText, SurahPageAndPlayerNamesListTheCatalogueInTrackOrderLikeTheSurahLabels) {
  toml::table manifest = toml::parse_file(kSource + "/assets/art.toml");
  std::vector<int> catalogue{1};  // Al-Fatiha, then An-Nas back to Al-Layl
  for (int s = 114; s >= 92; --s) catalogue.push_back(s);
  // This 24 is not the page count above: the catalogue names surah 98 once and goes on to 92,
  // while the pages hold 98 twice and stop at 93.
  ASSERT_EQ(catalogue.size(), 24u);
  for (const char* strip : {"spr_Surahs_Texture", "spr_Quran_Sowar_Ar_Light", "spr_Quran_Sowar_Ar_Dark",
                            "spr_Player_Name_Light", "spr_Player_Name_Dark"})
    EXPECT_EQ(surahs_of(manifest, strip), catalogue) << strip;
}

}  // namespace
