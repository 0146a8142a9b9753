// prayer-cities: writes the app's city list from three npm data packages
// and the app's own table of Arabic names.
//
//   prayer-cities SOURCE_DIR OUT.tsv
//
// Read from SOURCE_DIR: node_modules/city-timezones (the cities, their
// coordinates, population, country and time zone), node_modules/
// cldr-dates-modern (the Arabic names of the cities the time zones are named
// after), node_modules/i18n-iso-countries (the countries' Arabic names) and
// assets/cities/arabic-names.tsv (the Arabic names of more cities).
//
// Written: one city a line, most populous first, tab separated:
//   latitude longitude population country-code time-zone latin-name arabic-name arabic-country
// (arabic-name empty where none is known). Cities without a time zone are
// left out. A row of the own table that names no city fails the run, so a
// misspelt name cannot go unnoticed.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

struct City {
  double latitude = 0, longitude = 0, population = 0;
  std::string country, zone, latin, arabic;
};

json read_json(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path + " (run npm ci first)");
  return json::parse(in);
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// Tabs and line ends would break the list's lines.
std::string clean(std::string s) {
  std::replace_if(s.begin(), s.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return s;
}

// "Asia/Riyadh" -> "الرياض", for every zone that has an exemplar city.
void collect_zone_names(const json& node, const std::string& prefix, std::map<std::string, std::string>& out) {
  for (const auto& [key, value] : node.items()) {
    if (!value.is_object()) continue;
    std::string zone = prefix.empty() ? key : prefix + "/" + key;
    if (value.contains("exemplarCity") && value["exemplarCity"].is_string())
      out[zone] = value["exemplarCity"].get<std::string>();
    else
      collect_zone_names(value, zone, out);
  }
}

// The zone's city, as the city list would spell it: "Asia/Kuala_Lumpur" -> "kuala lumpur".
std::string zone_city(const std::string& zone) {
  std::string city = zone.substr(zone.rfind('/') + 1);
  std::replace(city.begin(), city.end(), '_', ' ');
  return lower(city);
}

// A text field of the city list; missing or null is "".
std::string text(const json& c, const char* key) {
  auto it = c.find(key);
  return it != c.end() && it->is_string() ? it->get<std::string>() : "";
}

std::vector<City> read_cities(const std::string& source) {
  std::vector<City> cities;
  for (const json& c : read_json(source + "/node_modules/city-timezones/data/cityMap.json")) {
    std::string zone = text(c, "timezone");
    if (zone.empty()) continue;
    cities.push_back({.latitude = c.at("lat").get<double>(),
                      .longitude = c.at("lng").get<double>(),
                      .population = c["pop"].is_number() ? c["pop"].get<double>() : 0,
                      .country = text(c, "iso2"),
                      .zone = zone,
                      .latin = clean(text(c, "city_ascii").empty() ? text(c, "city") : text(c, "city_ascii")),
                      .arabic = ""});
  }
  std::stable_sort(cities.begin(), cities.end(),
                   [](const City& a, const City& b) { return a.population > b.population; });
  return cities;
}

// The most populous city of each zone whose name is the zone's city takes
// the zone's Arabic name.
void name_from_zones(const std::string& source, std::vector<City>& cities) {
  json zones = read_json(source + "/node_modules/cldr-dates-modern/main/ar/timeZoneNames.json");
  std::map<std::string, std::string> names;
  collect_zone_names(zones.at("main").at("ar").at("dates").at("timeZoneNames").at("zone"), "", names);
  std::set<std::string> named;
  for (City& c : cities) {
    auto it = names.find(c.zone);
    if (it == names.end() || named.count(c.zone) || zone_city(c.zone) != lower(c.latin)) continue;
    c.arabic = clean(it->second);
    named.insert(c.zone);
  }
}

void name_from_own_table(const std::string& path, std::vector<City>& cities) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string country, latin, arabic;
    if (!std::getline(fields, country, '\t') || !std::getline(fields, latin, '\t') || !std::getline(fields, arabic))
      throw std::runtime_error(path + ":" + std::to_string(number) + ": not COUNTRY<tab>LATIN<tab>ARABIC");
    auto it = std::find_if(cities.begin(), cities.end(),
                           [&](const City& c) { return c.country == country && c.latin == latin; });
    if (it == cities.end())
      throw std::runtime_error(path + ":" + std::to_string(number) + ": no city " + latin + " in " + country);
    it->arabic = clean(arabic);
  }
}

void write(const std::string& path, const std::vector<City>& cities, const json& countries) {
  std::ofstream out(path);
  for (const City& c : cities) {
    std::string country = countries.contains(c.country) ? countries[c.country].get<std::string>() : "";
    char coordinates[64];
    std::snprintf(coordinates, sizeof coordinates, "%.4f\t%.4f\t%.0f", c.latitude, c.longitude, c.population);
    out << coordinates << '\t' << c.country << '\t' << c.zone << '\t' << c.latin << '\t' << c.arabic << '\t'
        << clean(country) << '\n';
  }
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: prayer-cities SOURCE_DIR OUT.tsv\n";
    return 2;
  }
  try {
    std::string source = argv[1];
    std::vector<City> cities = read_cities(source);
    name_from_zones(source, cities);
    name_from_own_table(source + "/assets/cities/arabic-names.tsv", cities);
    json countries = read_json(source + "/node_modules/i18n-iso-countries/langs/ar.json").at("countries");
    // A country may have several names; the first is the usual one.
    for (auto& [code, name] : countries.items())
      if (name.is_array()) name = name.at(0);
    write(argv[2], cities, countries);
  } catch (const std::exception& e) {
    std::cerr << "prayer-cities: " << e.what() << "\n";
    return 1;
  }
}
