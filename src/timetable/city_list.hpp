// The cities a place is chosen from: the build's city list (most populous
// first), searched by what the user types in Arabic or Latin letters, and
// the city nearest to coordinates given by hand or by the browser (whose
// time zone and country they take).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace timetable {

struct City {
  double latitude = 0, longitude = 0, population = 0;
  std::string country;  // ISO 3166 code, "SA"
  std::string timezone, latin, arabic, country_arabic;
  // The name to show: the Arabic one where known, else the Latin one.
  const std::string& name() const { return arabic.empty() ? latin : arabic; }
};

class CityList {
 public:
  // Parses the list's lines (see tools/cities) and orders them most
  // populous first; a line that does not parse is left out.
  static CityList parse(std::string_view text);

  // Up to `limit` cities whose Arabic or Latin name holds the query, the
  // names that begin with it (or a word of them does) first, then by
  // population. Letters are compared as a searcher expects: Latin without
  // case, Arabic without short vowels and with the alif's, ta marbuta's and
  // alif maqsura's forms taken as one.
  std::vector<const City*> search(std::u32string_view query, size_t limit) const;
  // The city nearest to the point on the globe; none in an empty list.
  const City* nearest(double latitude, double longitude) const;

  size_t size() const { return cities_.size(); }
  bool empty() const { return cities_.empty(); }

 private:
  struct Entry {
    City city;
    std::u32string arabic_key, latin_key;
  };
  std::vector<Entry> cities_;
};

// The searched form of a text: what CityList::search compares.
std::u32string search_key(std::u32string_view text);

// The list in the file, read once a run and kept; empty (and said on
// standard error by the caller) when the file cannot be read.
const CityList& city_list_in(const std::string& path);

}  // namespace timetable
