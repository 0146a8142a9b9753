/*
 * Cuts the needed surahs and verses out of an npm package into verses.json, serves them from
 * memory and draws them as pages. extract_quran gathers what pages.txt, the teaching texts and the
 * strips need and writes the extract, so it has to run before anything that looks verses up.
 * Verses::load reads that file back, and quran_text keeps one copy for the whole process.
 * draw_quran_page picks the page span by frame index, then lays down ground, control bar window,
 * heading, basmala and verses from top to bottom. Bad input or a failed lookup in the extract ends
 * in an ArtFailure.
 */
#include "art/quran.hpp"

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "art/looks.hpp"

namespace art {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

json read_json(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ArtFailure(path + ": cannot be read");
  try {
    return json::parse(in);
  } catch (const json::exception& e) {
    throw ArtFailure(path + ": " + e.what());
  }
}

// Every "> S:V" or "> S:V-W" quote of the teaching texts, as verse keys.
void quoted_verses(const std::string& folder, std::map<int, std::set<int>>& out) {
  // Anchored only at the line's start, so text after the numbers does not stop a match, and the
  // whole verse is taken.
  static const std::regex quote(R"(^\s*>\s*(\d+):(\d+)(?:-(\d+))?)");
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, quote)) {
        // "> 2:255" gives first = last = 255, while "> 2:1-5" adds five verses. The set drops
        // verses that are quoted twice.
        int s = std::stoi(m[1]), first = std::stoi(m[2]), last = m[3].matched ? std::stoi(m[3]) : first;
        for (int v = first; v <= last; ++v) out[s].insert(v);
      }
  }
}

// The surah's cartouche sits below the reach of the viewer's toolbar (y 0
// to 64 while shown); the text starts below it and ends above the control
// bar's window.
constexpr Box kCartouche{110, 76, 370, 130};
constexpr double kBasmalaTop = 146, kVersesTop = 208, kContinuedTop = 154, kPageTextBottom = 596;
// The viewer's control bar (spr_Photo_Controller, at (240, 648)) stands
// behind the page: the page leaves a window of the bar's rounded face,
// through which the bar, its next and previous buttons and the page label
// are seen.
constexpr Box kControlBarWindow{160, 608, 460, 734};
constexpr double kControlBarRadius = 18;
// 44 + 392 / 2 = 240, the same middle as the cartouche, (110 + 370) / 2.
constexpr double kPageTextLeft = 44, kPageTextWidth = 392;  // well inside the frame

// Fills the whole frame, so it has to come before control_bar_window, whose opening it would
// otherwise paint over.
void page_frame(const Frame& f) {
  cairo_rectangle(f.cr, 0, 0, f.w(), f.h());
  set_colour(f.cr, f.pal["background"]);
  cairo_fill(f.cr);
  stroke_rounded(f.cr, f.box().inset(10), 18, f.pal["gold"].with_alpha(0.8), 1.6);
  stroke_rounded(f.cr, f.box().inset(16), 14, f.pal["gold"].with_alpha(0.45), 1);
  ornament_rule(f.cr, 90, 390, 768, f.pal["gold"]);
}

void control_bar_window(const Frame& f) {
  cairo_save(f.cr);
  // CLEAR erases whatever the fill covers, so the gold passed below never shows. The save and
  // restore keep the operator from also erasing the heading and verses drawn later.
  cairo_set_operator(f.cr, CAIRO_OPERATOR_CLEAR);
  fill_rounded(f.cr, kControlBarWindow, kControlBarRadius, f.pal["gold"]);
  cairo_restore(f.cr);
}

void surah_heading(const Frame& f, const std::string& text) {
  const Box& plate = kCartouche;
  fill_rounded(f.cr, plate, plate.h() / 2, f.pal["note"]);
  stroke_rounded(f.cr, plate, plate.h() / 2, f.pal["gold"], 1.6);
  for (double x : {plate.x1 - 14, plate.x2 + 14}) {
    star_path(f.cr, x, plate.cy(), 8);
    set_colour(f.cr, f.pal["gold"]);
    cairo_fill(f.cr);
  }
  TextStyle t{f.art.title_family, 28, true, f.pal["heading"]};
  label_in_box(f.cr, escape_markup(text), t, plate.inset(14));
}

// The verses as one centred paragraph, each closed by its end-of-verse
// mark (U+06DD followed by the number, which the Quran face encircles),
// set as large as fits between top and the bottom limit.
void verses_body(const Frame& f, const std::string& text, double top) {
  // Each size is laid out and measured before anything is drawn, so a size that is too tall leaves
  // no trace. With top at 208 the paragraph may be 388 pixels high.
  for (double size = 30; size >= 16; size -= 1) {
    TextStyle t{f.art.quran_family, size, false, f.pal["quran_ink"], Align::centre};
    Text body(f.cr, escape_markup(text), t, kPageTextWidth);
    if (top + body.height() > kPageTextBottom) continue;
    body.draw(f.cr, kPageTextLeft, top);
    return;
  }
  throw ArtFailure("the verses of page " + std::to_string(f.index) + " of " + f.strip.name +
                   " do not fit; split the page in assets/quran/pages.txt");
}

}  // namespace

Verses Verses::load(const std::string& path) {
  Verses v;
  v.path_ = path;
  json data = read_json(path);
  // read_json stays outside this try because its failures already carry the path. Here a missing
  // key, a wrong type or a key that is no number gets it added.
  try {
    for (auto& [number, surah] : data.at("surahs").items()) {
      int s = std::stoi(number);
      v.surahs_[s] = {surah.at("name").get<std::string>(), surah.at("total_verses").get<int>(),
                      surah.at("type").get<std::string>()};
      for (auto& [verse, text] : surah.at("verses").items()) v.text_[{s, std::stoi(verse)}] = text.get<std::string>();
    }
  } catch (const std::exception& e) {
    throw ArtFailure(path + ": " + e.what());
  }
  return v;
}

const std::string& Verses::name(int surah) const { return facts(surah).name; }

// Fails on an unknown surah instead of returning empty facts. The reference points into this
// object and lives no longer than it does.
const SurahFacts& Verses::facts(int surah) const {
  auto it = surahs_.find(surah);
  if (it == surahs_.end())
    throw ArtFailure(path_ + " has no surah " + std::to_string(surah) + " (run: prayer-art extract-quran)");
  return it->second;
}

const std::string& Verses::verse(int surah, int verse) const {
  auto it = text_.find({surah, verse});
  if (it == text_.end())
    throw ArtFailure(path_ + " has no verse " + std::to_string(surah) + ":" + std::to_string(verse) +
                     " (run: prayer-art extract-quran)");
  return it->second;
}

// Goes through all held verses; a surah that is not in the extract gives 0, not a failure.
int Verses::count(int surah) const {
  int n = 0;
  for (auto& [key, text] : text_) n += key.first == surah;
  return n;
}

const Verses& quran_text(const Art& art) {
  // The first call decides the path; later calls return the same object whatever art they pass. If
  // loading throws, the pointer stays empty and the next call tries again.
  static std::unique_ptr<Verses> loaded;
  if (!loaded) loaded = std::make_unique<Verses>(Verses::load(art.path("assets/quran/verses.json")));
  return *loaded;
}

std::vector<PageSpan> load_pages(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ArtFailure(path + ": cannot be read");
  std::vector<PageSpan> pages;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    // Skipped lines still count in n, so the line number in the failure message matches the file.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream row(line);
    int page = -1;
    char colon = 0, dash = 0;
    PageSpan p;
    // The page number must equal the count of pages read so far, which makes a page's number its
    // index in the vector and the frame it is drawn on.
    if (!(row >> page >> p.surah >> colon >> p.first >> dash >> p.last) || colon != ':' || dash != '-' ||
        page != int(pages.size()) || p.first < 1 || p.last < p.first)
      throw ArtFailure(path + ":" + std::to_string(n) + ": want \"page surah:first-last\", pages in order from 0");
    pages.push_back(p);
  }
  return pages;
}

void extract_quran(const Art& art) {
  std::string package = art.path("node_modules/quran-json");
  json meta = read_json(package + "/package.json");
  json all = read_json(package + "/dist/quran.json");
  std::map<int, std::set<int>> wanted;
  for (const PageSpan& p : load_pages(art.path("assets/quran/pages.txt")))
    for (int v = p.first; v <= p.last; ++v) wanted[p.surah].insert(v);
  wanted[1].insert(1);  // the basmala heading of the surah pages
  quoted_verses(art.path("assets/content"), wanted);
  // Indexing alone creates an empty set, so a surah that is only named by a strip gets its facts
  // but no verses.
  for (const StripRecipe& s : art.strips)
    for (int surah : s.numbers("surahs")) wanted[surah];
  // Ordered, to keep the numeric order of the map; a plain json object would sort the keys as text
  // and put "10" before "2".
  ordered_json surahs = ordered_json::object();
  for (auto& [number, verses] : wanted) {
    // The package's arrays count from 0, so surah 2 is at index 1; the id check below proves that
    // this holds. Verses are shifted the same way, and at() throws past the end.
    const json& surah = all.at(size_t(number - 1));
    if (surah.at("id") != number) throw ArtFailure(package + ": surahs are not in order");
    ordered_json out{{"name", surah.at("name")},
                     {"total_verses", surah.at("total_verses")},
                     {"type", surah.at("type")},
                     {"verses", ordered_json::object()}};
    for (int v : verses) out["verses"][std::to_string(v)] = surah.at("verses").at(size_t(v - 1)).at("text");
    surahs[std::to_string(number)] = out;
  }
  ordered_json file{{"source", "quran-json " + meta.at("version").get<std::string>() +
                                   ", dist/quran.json (Uthmani text); see SOURCE.md beside this file"},
                    {"surahs", surahs}};
  // Opened only after every lookup has succeeded, so a failed run leaves the previous extract as
  // it was.
  std::ofstream(art.path("assets/quran/verses.json")) << file.dump(1) << "\n";
}

// Expects n to be zero or more, as each character is taken for a digit. 25 becomes the bytes D9 A2
// D9 A5.
std::string arabic_number(int n) {
  std::string digits = std::to_string(n), out;
  for (char d : digits) {
    int k = d - '0';  // U+0660 + k in UTF-8
    out += char(0xD9);
    out += char(0xA0 + k);
  }
  return out;
}

std::string verse_reference(const Verses& q, int surah, int first, int last) {
  std::string verses = arabic_number(first) + (last > first ? "-" + arabic_number(last) : "");
  return "[" + q.name(surah) + ": " + verses + "]";
}

void draw_quran_page(const Frame& f) {
  static std::vector<PageSpan> pages = load_pages(f.art.path("assets/quran/pages.txt"));
  // Checked before the index is used, so each frame has its page.
  if (int(pages.size()) != f.strip.frames)
    f.strip.fail("has " + std::to_string(f.strip.frames) + " frames but assets/quran/pages.txt has " +
                 std::to_string(pages.size()) + " pages");
  const PageSpan& p = pages[size_t(f.index)];
  const Verses& q = quran_text(f.art);
  page_frame(f);
  control_bar_window(f);
  bool continued = p.first > 1;
  surah_heading(f, (continued ? "تابع سورة " : "سورة ") + q.name(p.surah));
  double top = kBasmalaTop;
  if (!continued && p.surah != 1) {  // Al-Fatiha counts the basmala as its first verse
    TextStyle t{f.art.quran_family, 30, false, f.pal["quran_ink"]};
    Text basmala(f.cr, escape_markup(q.verse(1, 1)), t, kPageTextWidth);
    basmala.draw(f.cr, kPageTextLeft, top);
    top += basmala.height() + 4;
  }
  // Without a basmala, top rises from 146 to 154. With one, the verses start at 208 unless the
  // basmala is taller than 58 pixels (146 + 58 + 4 = 208) and pushes them down.
  top = std::max(top, continued || p.surah == 1 ? kContinuedTop : kVersesTop);
  std::string text;
  // The no-break space keeps a verse's end mark on the line of its last word; the plain space
  // between verses lets the line break there.
  for (int v = p.first; v <= p.last; ++v)
    text += (text.empty() ? "" : " ") + q.verse(p.surah, v) + "\u00A0\u06DD" + arabic_number(v);
  verses_body(f, text, top);
}

}  // namespace art
