/*
 * Keeps the tables of methods, madhabs, high-latitude rules and time names, and looks them up in
 * both directions. Going from an enum value to its rule or name is plain array indexing, so the
 * tables must keep the order of the enums in methods.hpp. Going from a name to an enum value is a
 * linear search that ignores case and gives nullopt when nothing matches. The country lookup scans
 * its own table and falls back to a default method instead.
 */
#include "times/methods.hpp"

#include <algorithm>
#include <cctype>

namespace times {
namespace {

//                                 fajr  isha  isha   maghrib  minutes added to
//                                 angle angle after  angle    fajr, sunrise, dhuhr, asr, maghrib, isha   seasonal
constexpr MethodRule kMethods[] = {
    {Method::MuslimWorldLeague, "MuslimWorldLeague", 18, 17, 0, 0, {0, 0, 1, 0, 0, 0}, false},
    {Method::Egyptian, "Egyptian", 19.5, 17.5, 0, 0, {0, 0, 1, 0, 0, 0}, false},
    {Method::Karachi, "Karachi", 18, 18, 0, 0, {0, 0, 1, 0, 0, 0}, false},
    {Method::UmmAlQura, "UmmAlQura", 18.5, 0, 90, 0, {0, 0, 0, 0, 0, 0}, false},
    {Method::Dubai, "Dubai", 18.2, 18.2, 0, 0, {0, -3, 3, 3, 3, 0}, false},
    {Method::MoonsightingCommittee, "MoonsightingCommittee", 18, 18, 0, 0, {0, 0, 5, 0, 3, 0}, true},
    {Method::NorthAmerica, "NorthAmerica", 15, 15, 0, 0, {0, 0, 1, 0, 0, 0}, false},
    {Method::Kuwait, "Kuwait", 18, 17.5, 0, 0, {0, 0, 0, 0, 0, 0}, false},
    {Method::Qatar, "Qatar", 18, 0, 90, 0, {0, 0, 0, 0, 0, 0}, false},
    {Method::Singapore, "Singapore", 20, 18, 0, 0, {0, 0, 1, 0, 0, 0}, false},
    {Method::Tehran, "Tehran", 17.7, 14, 0, 4.5, {0, 0, 0, 0, 0, 0}, false},
    {Method::Turkey, "Turkey", 18, 17, 0, 0, {0, -7, 5, 4, 7, 0}, false},
};

constexpr const char* kMadhabs[] = {"Shafi", "Hanafi"};
constexpr const char* kRules[] = {"MiddleOfTheNight", "SeventhOfTheNight", "TwilightAngle"};
constexpr const char* kTimes[] = {"fajr", "sunrise", "dhuhr", "asr", "maghrib", "isha"};

// The method each country's own authority or its mosques publish by, as
// users there expect it (ISO 3166 codes); docs/prayer-times.md gives the
// sources.
struct CountryMethod {
  // Two-letter codes parted by exactly one space; method_for_country steps three characters at a
  // time, so other spacing would misalign the codes after it.
  const char* countries;
  Method method;
};
constexpr CountryMethod kCountryMethods[] = {
    {"SA YE OM BH", Method::UmmAlQura},
    {"EG SD LY SY LB IQ JO PS", Method::Egyptian},
    {"PK AF BD IN", Method::Karachi},
    {"US CA", Method::NorthAmerica},
    {"AE", Method::Dubai},
    {"KW", Method::Kuwait},
    {"QA", Method::Qatar},
    {"SG MY ID BN", Method::Singapore},
    {"IR", Method::Tehran},
    {"TR", Method::Turkey},
};

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // tolower is undefined for negative values other than EOF, so each char passes through unsigned
  // char first.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

template <typename Names>
std::optional<int> index_named(const Names& names, std::string_view name) {
  for (size_t i = 0; i < std::size(names); ++i)
    if (same_letters(names[i], name)) return int(i);
  return std::nullopt;
}

}  // namespace

// Nothing checks the match: a new method must take the same position in kMethods as in Method.
const MethodRule& rule_of(Method m) { return kMethods[int(m)]; }

std::vector<std::string> method_names() {
  std::vector<std::string> names;
  for (const MethodRule& m : kMethods) names.emplace_back(m.name);
  return names;
}
std::vector<std::string> madhab_names() { return {std::begin(kMadhabs), std::end(kMadhabs)}; }
std::vector<std::string> high_latitude_rule_names() { return {std::begin(kRules), std::end(kRules)}; }

std::string name_of(Method m) { return rule_of(m).name; }
// Shafi is 1, not 0, so Hanafi, 2, reads kMadhabs[1].
std::string name_of(Madhab m) { return kMadhabs[int(m) - 1]; }
std::string name_of(HighLatitudeRule r) { return kRules[int(r)]; }
std::string name_of(Time t) { return kTimes[int(t)]; }

// Codes match in upper case only. For "YE", the row "SA YE OM BH" fails on "SA", drops three
// characters and then matches. A row's last code has no space after it, so min drops just two
// there and empties the list, which ends the loop; remove_prefix beyond the end would be
// undefined.
Method method_for_country(std::string_view country) {
  if (country.size() == 2)
    for (const CountryMethod& row : kCountryMethods)
      for (std::string_view list = row.countries; !list.empty(); list.remove_prefix(std::min<size_t>(3, list.size())))
        if (list.substr(0, 2) == country) return row.method;
  return Method::MuslimWorldLeague;
}

std::optional<Method> method_named(std::string_view name) {
  for (const MethodRule& m : kMethods)
    if (same_letters(m.name, name)) return m.method;
  return std::nullopt;
}

std::optional<Madhab> madhab_named(std::string_view name) {
  auto i = index_named(kMadhabs, name);
  if (!i) return std::nullopt;
  return Madhab(*i + 1);
}

std::optional<HighLatitudeRule> high_latitude_rule_named(std::string_view name) {
  auto i = index_named(kRules, name);
  if (!i) return std::nullopt;
  return HighLatitudeRule(*i);
}

}  // namespace times
