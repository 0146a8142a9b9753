/*
 * Holds the list of installed packs and derives from it the sound and art search folders and the
 * About page's lines. read() replaces the list: the constructor runs it once, and refresh() runs
 * it again when the stamp has changed. take_changes() joins refresh() to a screen change and
 * passes the new sound folders and lines on, leaving the art folders to the caller. The derived
 * lists are built afresh at each call, so they follow whatever read() stored last.
 */
#include "app/content_packs.hpp"

#include <algorithm>
#include <iostream>

#include "app/paths.hpp"
#include "core/app_values.hpp"
#include "platform/utf8.hpp"
#include "quran/catalogue.hpp"
#include "text/arabic.hpp"

namespace app {
namespace {

constexpr std::u32string_view kRecitations = U"التلاوات: ";  // recitations:
constexpr std::u32string_view kPlaceholders =
    U"أصوات مؤقتة في هذا الإصدار، تحل محلها تلاوات حقيقية.";  // placeholder sounds...
constexpr std::u32string_view kAnd = U"، ";                   // Arabic comma
// The About page's band holds this many lines of this many characters in
// the runtime's small face (about 7 px a letter, 11 px a Latin one).
constexpr std::size_t kLineChars = 38, kMaxLines = 3;

// One catalogue track among the pack's sounds is enough. A pack with only artwork or other sounds
// does not count, and so is not named on the About page.
bool holds_recitations(const packs::InstalledPack& p) {
  return std::any_of(quran::kCatalogue.begin(), quran::kCatalogue.end(), [&](const quran::Track& t) {
    return std::find(p.sounds.begin(), p.sounds.end(), t.sound) != p.sounds.end();
  });
}

// Lines of at most kLineChars characters, broken at spaces (a word longer
// than a line is broken inside); the last shown line ends in "…" when the
// text goes on.
std::vector<std::u32string> wrap(std::u32string_view text) {
  std::vector<std::u32string> lines;
  while (!text.empty()) {
    std::size_t take = text.size();
    if (take > kLineChars) {
      // One character more than a line is searched, so a word that ends exactly at the 38th
      // character, with its space at index 38, stays whole. A space found only at index 0 would
      // give an empty line and no progress, so that case cuts inside the word instead.
      std::size_t space = text.substr(0, kLineChars + 1).rfind(U' ');
      take = space == std::u32string_view::npos || space == 0 ? kLineChars : space;
    }
    // On the third line with text still left over, at most 37 characters are kept, so that the
    // line with its ellipsis is no longer than 38.
    if (lines.size() == kMaxLines - 1 && take < text.size()) {
      lines.push_back(std::u32string(text.substr(0, std::min(take, kLineChars - 1))) + U"…");
      break;
    }
    lines.emplace_back(text.substr(0, take));
    text.remove_prefix(take);
    while (!text.empty() && text.front() == U' ') text.remove_prefix(1);
  }
  return lines;
}

std::string describe(const std::vector<packs::InstalledPack>& packs) {
  // Printed only when the last pack goes away during a run; read() keeps quiet about an empty set
  // at the start.
  if (packs.empty()) return "prayer-app: no content packs in use now";
  std::string line = "prayer-app: content packs in use:";
  for (const packs::InstalledPack& p : packs)
    line += " " + p.manifest.name + " " + p.manifest.version + (&p == &packs.back() ? "" : ",");
  return line;
}

}  // namespace

std::vector<std::string> recitation_lines(const std::vector<packs::InstalledPack>& packs) {
  std::u32string sources;
  for (const packs::InstalledPack& p : packs) {
    if (!holds_recitations(p)) continue;
    std::u32string description;
    platform::decode_utf8(p.manifest.description, description);
    if (!sources.empty()) sources += kAnd;
    sources += description;
  }
  std::u32string text(kRecitations);
  text += sources.empty() ? std::u32string(kPlaceholders) : sources;
  std::vector<std::string> lines;
  // Lines are broken before adjust_arabic_text, so the limit counts characters of the text as
  // written, and each line is put in display form by itself.
  for (const std::u32string& line : wrap(text)) lines.push_back(platform::encode_utf8(text::adjust_arabic_text(line)));
  return lines;
}

// stamp_ is built from folder_, so folder_ must stay declared before stamp_ in the class.
ContentPacks::ContentPacks(const std::string& data_dir) : folder_(packs::content_folder_of(data_dir)), stamp_(folder_) {
  read();
}

void ContentPacks::read() {
  std::vector<std::string> problems;
  packs_ = packs::installed_packs(folder_, &problems);
  // insert() reports true only for a problem not met before, so a pack that stays unusable is not
  // complained of again at the next read.
  for (const std::string& p : problems)
    if (problems_.insert(p).second)
      std::cerr << "prayer-app: left out the content pack " << platform::escaped_for_terminal(p) << "\n";
  // Said at start when there are packs, and whenever the set changes.
  std::string line = describe(packs_);
  // said_ is empty only until the first read has finished. A start without packs therefore prints
  // nothing, while removing the last pack later does print a line.
  if (line != said_ && !(said_.empty() && packs_.empty())) std::cerr << line << "\n";
  said_ = line;
}

std::vector<std::string> ContentPacks::sound_dirs() const {
  std::vector<std::string> dirs;
  for (const packs::InstalledPack& p : packs_) dirs.push_back(p.folder + "/sounds");
  // The app:: is needed: inside the class the plain name would find this member function and call
  // itself.
  for (std::string& d : app::sound_dirs()) dirs.push_back(std::move(d));
  return dirs;
}

std::vector<std::string> ContentPacks::art_dirs() const {
  std::vector<std::string> dirs;
  for (const packs::InstalledPack& p : packs_) dirs.push_back(p.folder + "/art");
  dirs.push_back(asset_dir() + "/art");
  dirs.push_back(generated_dir() + "/art");
  return dirs;
}

void ContentPacks::show_in(rt::World& w) const { core::globals(w).recitation_lines = recitation_lines(packs_); }

bool ContentPacks::refresh() {
  if (!stamp_.changed()) return false;
  read();
  return true;
}

bool ContentPacks::take_changes(rt::World& w, rt::ScreenId before, platform::SoundFiles& sounds) {
  // The screen is compared first, so on other frames the stamp is not even looked at, and a change
  // made meanwhile is still there to be noticed at the next screen change.
  if (w.screen() == before || !refresh()) return false;
  sounds.set_folders(sound_dirs());
  show_in(w);
  return true;
}

}  // namespace app
