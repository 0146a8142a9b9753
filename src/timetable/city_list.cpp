/*
 * Builds a city list from tab-separated text and answers two questions on it: which cities match a
 * typed text, and which lies nearest to a point. parse stores each city with its two names already
 * folded by search_key, and search folds the query the same way, so the two can be compared letter
 * by letter. Parsing also sorts by population, and search relies on that order to stop early and
 * to rank its results. The City pointers handed out point into the list, so they last as long as
 * it does; city_list_in keeps its lists for the whole run.
 */
#include "timetable/city_list.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/decimal.hpp"
#include "platform/file_text.hpp"
#include "platform/utf8.hpp"
#include "times/angles.hpp"

namespace timetable {
namespace {

// The build's list is about half a megabyte; far more is not a city list.
constexpr size_t kMaxListBytes = 16 << 20;
// The order of the fields is latitude, longitude, population, country, time zone, Latin name,
// Arabic name and the country's Arabic name.
constexpr size_t kFields = 8;

// Keeps empty pieces, also at the end: "a\t" gives "a" and "". A line whose last fields are empty
// therefore still has its full count. The views point into `line`.
std::vector<std::string_view> split(std::string_view line, char by) {
  std::vector<std::string_view> out;
  for (size_t start = 0;;) {
    size_t end = line.find(by, start);
    out.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

// The vowel signs, the small alif above and the tatweel, which stretches a word without changing
// it.
bool is_arabic_mark(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || c == 0x0640; }

// One letter as the search compares it; 0 for one it skips.
char32_t folded(char32_t c) {
  // Only A to Z are lowered; accented Latin letters are compared as they stand.
  if (c >= U'A' && c <= U'Z') return c - U'A' + U'a';
  if (is_arabic_mark(c)) return 0;
  switch (c) {
    case U'أ': case U'إ': case U'آ': case U'ٱ': return U'ا';
    case U'ة': return U'ه';
    case U'ى': return U'ي';
    case U'ؤ': return U'و';
    case U'ئ': return U'ي';
    case U'-': case U'\'': case U'.': case U',': return U' ';
    default: return c;
  }
}

// Where the query stands in the key: 0 at its start or a word's start
// (after a space, or after the article "ال" that opens a word), 1 inside a
// word, none when it is not there.
std::optional<int> match_rank(const std::u32string& key, const std::u32string& query) {
  std::optional<int> best;
  for (size_t at = key.find(query); at != std::u32string::npos; at = key.find(query, at + 1)) {
    // For "رياض" in "الرياض" the match is at 2, right after an article that opens the key, so it
    // ranks 0 like a match at the start.
    bool word_start = at == 0 || key[at - 1] == U' ' ||
                      (at >= 2 && key.compare(at - 2, 2, U"ال") == 0 && (at == 2 || key[at - 3] == U' '));
    if (word_start) return 0;
    // An inner match does not end the search, as a later one may still open a word.
    best = 1;
  }
  return best;
}

// This is the haversine term, not an angle; comparing needs no more. The squared sine also handles
// the date line: longitudes 179 and -179 differ by 358, yet give the same value as a difference of
// 2.
double distance_angle(double lat1, double lon1, double lat2, double lon2) {
  using times::radians;
  double a = std::sin(radians(lat2 - lat1) / 2), b = std::sin(radians(lon2 - lon1) / 2);
  return a * a + std::cos(radians(lat1)) * std::cos(radians(lat2)) * b * b;  // grows with the distance
}

}  // namespace

// Spaces are dropped at both ends and runs become one, after punctuation has turned into spaces:
// "St. John's" becomes "st john s".
std::u32string search_key(std::u32string_view text) {
  std::u32string out;
  for (char32_t c : text)
    if (char32_t f = folded(c); f && !(f == U' ' && (out.empty() || out.back() == U' '))) out += f;
  while (!out.empty() && out.back() == U' ') out.pop_back();
  return out;
}

CityList CityList::parse(std::string_view text) {
  CityList list;
  for (std::string_view line : split(text, '\n')) {
    std::vector<std::string_view> f = split(line, '\t');
    if (f.size() != kFields) continue;
    auto latitude = platform::parse_decimal(f[0]), longitude = platform::parse_decimal(f[1]),
         population = platform::parse_decimal(f[2]);
    // The Latin name and the time zone are required, because name() falls back on the one and a
    // chosen place takes the other. An empty Arabic name is accepted.
    if (!latitude || !longitude || !population || std::abs(*latitude) > 90 || std::abs(*longitude) > 180 ||
        f[4].empty() || f[5].empty())
      continue;
    Entry e{.city = {.latitude = *latitude,
                     .longitude = *longitude,
                     .population = *population,
                     .country = std::string(f[3]),
                     .timezone = std::string(f[4]),
                     .latin = std::string(f[5]),
                     .arabic = std::string(f[6]),
                     .country_arabic = std::string(f[7])},
            .arabic_key = search_key(platform::decoded_utf8(f[6])),
            .latin_key = search_key(platform::decoded_utf8(f[5]))};
    list.cities_.push_back(std::move(e));
  }
  // Stable, so cities of equal population keep the order of the text.
  std::stable_sort(list.cities_.begin(), list.cities_.end(),
                   [](const Entry& a, const Entry& b) { return a.city.population > b.city.population; });
  return list;
}

std::vector<const City*> CityList::search(std::u32string_view query, size_t limit) const {
  std::u32string key = search_key(query);
  std::vector<const City*> first, then;
  for (const Entry& e : cities_) {
    // Later cities are less populous, so once `first` is full none of them could displace a
    // result.
    if (first.size() >= limit) break;
    auto rank = key.empty() ? std::optional<int>(0) : match_rank(e.arabic_key, key);
    // The better of the two names' ranks counts. An empty key gives every city rank 0, which
    // yields the most populous ones.
    if (auto latin = key.empty() ? std::nullopt : match_rank(e.latin_key, key); latin && (!rank || *latin < *rank))
      rank = latin;
    if (!rank) continue;
    if (*rank == 0)
      first.push_back(&e.city);
    else if (then.size() < limit)
      then.push_back(&e.city);
  }
  // Inner matches just fill what is left: with a limit of 5 and two word-start matches, at most
  // three are added.
  for (const City* c : then)
    if (first.size() < limit) first.push_back(c);
  return first;
}

const City* CityList::nearest(double latitude, double longitude) const {
  const City* best = nullptr;
  double best_distance = 0;
  for (const Entry& e : cities_) {
    double d = distance_angle(latitude, longitude, e.city.latitude, e.city.longitude);
    // On equal distances the earlier city stays, which is the more populous one.
    if (!best || d < best_distance) best = &e.city, best_distance = d;
  }
  return best;
}

const CityList& city_list_in(const std::string& path) {
  static std::map<std::string, CityList> read;
  auto it = read.find(path);
  // A file that cannot be read is stored as an empty list and not tried again in this run. Map
  // entries do not move when others are added, so references given out earlier stay valid.
  if (it == read.end()) {
    platform::StoredText file = platform::read_file_text(path, kMaxListBytes);
    it = read.emplace(path, CityList::parse(file.exists && file.error.empty() ? file.text : "")).first;
  }
  return it->second;
}

}  // namespace timetable
