// The Quran text the artwork quotes: an extract of the package quran-json
// kept in assets/quran/verses.json, and the composition of the viewer's
// pages in assets/quran/pages.txt.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "art/manifest.hpp"

namespace art {

// What the extract says of a surah besides its verses.
struct SurahFacts {
  std::string name;
  int total_verses = 0;    // the surah's length in the Quran, not in the extract
  std::string revelation;  // "meccan" or "medinan", as the package has it
};

class Verses {
 public:
  static Verses load(const std::string& path);
  const std::string& name(int surah) const;
  const SurahFacts& facts(int surah) const;
  const std::string& verse(int surah, int verse) const;
  int count(int surah) const;  // verses of the surah held in the extract

 private:
  std::string path_;
  std::map<int, SurahFacts> surahs_;
  std::map<std::pair<int, int>, std::string> text_;
};

// The extract, read once.
const Verses& quran_text(const Art& art);

// One page of the viewer: verses first..last of a surah.
struct PageSpan {
  int surah = 0, first = 0, last = 0;
};
std::vector<PageSpan> load_pages(const std::string& path);

// Rewrites assets/quran/verses.json from node_modules/quran-json: every
// verse on the pages and every verse the teaching texts quote, with the
// name, number of verses and revelation type of those surahs and of the
// surahs the strips name.
void extract_quran(const Art& art);

// A number in Arabic-Indic digits.
std::string arabic_number(int n);

// "[name: verse]" or "[name: first-last]" in Arabic-Indic digits.
std::string verse_reference(const Verses& q, int surah, int first, int last);

}  // namespace art
