// The city list: what a search finds and in which order, the nearest city
// to a point, typed coordinates, and the method each country's users
// expect.
#include <gtest/gtest.h>

#include "app/paths.hpp"
#include "timetable/city_list.hpp"
#include "timetable/place_chooser.hpp"
#include "times/methods.hpp"

namespace {

using timetable::City;
using timetable::CityList;

// In no order (the list is taken most populous first); a line that does
// not parse is left out.
constexpr const char* kFixture =
    "30.0500\t31.2500\t9813807\tEG\tAfrica/Cairo\tCairo\tالقاهرة\tمصر\n"
    "21.5169\t39.2192\t2939723\tSA\tAsia/Riyadh\tJeddah\tجدة\tالسعودية\n"
    "21.4300\t39.8200\t1354312\tSA\tAsia/Riyadh\tMakkah\tمكة المكرمة\tالسعودية\n"
    "24.5000\t39.5800\t1010000\tSA\tAsia/Riyadh\tMedina\tالمدينة المنورة\tالسعودية\n"
    "not\ta\tcity\n"
    "91\t0\t1\tXX\tEtc/UTC\tNowhere\t\t\n"
    "51.5000\t-0.1167\t8567000\tGB\tEurope/London\tLondon\tلندن\tالمملكة المتحدة\n"
    "32.8872\t13.1913\t1150989\tLY\tAfrica/Tripoli\tTripoli\tطرابلس\tليبيا\n"
    "43.0000\t-76.0000\t1000\tUS\tAmerica/New_York\tPalmyra\t\tالولايات المتحدة\n";

// Gives the names in the order the search ranked them, so tests can compare order as well as
// content. The default limit is above the fixture's seven cities and cuts nothing off.
std::vector<std::string> found(const CityList& list, std::u32string_view query, size_t limit = 10) {
  std::vector<std::string> out;
  for (const City* c : list.search(query, limit)) out.push_back(c->latin);
  return out;
}

using Names = std::vector<std::string>;

TEST(CityList, FindsByArabicOrLatinNamesAsASearcherTypesThem) {
  CityList list = CityList::parse(kFixture);
  // Nine lines go in. One has too few fields and the other has latitude 91, so a line is also
  // refused for a value out of range.
  EXPECT_EQ(list.size(), 7u) << "the two bad lines are left out";
  struct Case {
    std::u32string query;
    Names expected;
  } cases[] = {
      {U"مكة", {"Makkah"}},
      {U"مكه", {"Makkah"}},                                   // ta marbuta typed as ha
      {U"مَكَّة", {"Makkah"}},                                  // with its vowels
      {U"المدينه", {"Medina"}},
      {U"مدينة", {"Medina"}},                                  // the word after the article
      {U"makkah", {"Makkah"}},
      {U"MAKKAH", {"Makkah"}},
      {U"  lon ", {"London"}},
      {U"طرابلس", {"Tripoli"}},
      {U"palm", {"Palmyra"}},                                  // a city without an Arabic name
      {U"زززز", {}},
      {U"", {"Cairo", "London", "Jeddah", "Makkah", "Tripoli"}},  // most populous first
  };
  // Query and names have to be brought to the same form before they are compared: case, vowel
  // signs, outer spaces and the final ha or ta marbuta make no difference. The empty query matches
  // everything, and the limit of 5 cuts off Medina and Palmyra, the two smallest.
  for (const Case& c : cases) EXPECT_EQ(found(list, c.query, 5), c.expected) << std::string(c.query.begin(), c.query.end());
}

TEST(CityList, NamesThatBeginWithTheQueryComeBeforeThoseThatHoldIt) {
  CityList list = CityList::parse(kFixture);
  // London's name begins with lam; the others, Cairo the most populous of
  // all, only hold it.
  EXPECT_EQ(found(list, U"ل"), (Names{"London", "Cairo", "Makkah", "Tripoli", "Medina"}));
  // The limit applies after the ranking. Stopping at the first two matches by population would put
  // Cairo first.
  EXPECT_EQ(found(list, U"ل", 2), (Names{"London", "Cairo"})) << "the limit holds";
}

TEST(CityList, TheNearestCityToAPoint) {
  CityList list = CityList::parse(kFixture);
  EXPECT_EQ(list.nearest(21.4225, 39.8262)->latin, "Makkah");
  EXPECT_EQ(list.nearest(51.47, 0.0)->latin, "London");
  EXPECT_EQ(list.nearest(40.71, -74.0)->latin, "Palmyra") << "the nearest of these, however far";
  // An empty list has no nearest city and gives a null pointer, so a caller must check before
  // using the result.
  EXPECT_EQ(CityList::parse("").nearest(0, 0), nullptr);
}

TEST(CityList, TheBuildsListHoldsTheCitiesPeopleLookFor) {
  // This reads the list generated by the build, not the fixture, so it fails if that file was not
  // made.
  const CityList& list = timetable::city_list_in(app::generated_dir() + "/cities.tsv");
  ASSERT_GT(list.size(), 5000u);
  struct Case {
    std::u32string query;
    std::string first, zone;
  } cases[] = {
      {U"مكة", "Makkah", "Asia/Riyadh"},      {U"المدينة المنورة", "Medina", "Asia/Riyadh"},
      {U"القاهرة", "Cairo", "Africa/Cairo"}, {U"jakarta", "Jakarta", "Asia/Jakarta"},
      {U"London", "London", "Europe/London"}, {U"اسطنبول", "Istanbul", "Europe/Istanbul"},
  };
  for (const Case& c : cases) {
    // With a limit of 1 the wanted city has to rank first among thousands; being somewhere among
    // the matches is not enough. The size is asserted first because the result is then indexed.
    auto result = list.search(c.query, 1);
    ASSERT_EQ(result.size(), 1u) << c.first;
    EXPECT_EQ(result[0]->latin, c.first);
    EXPECT_EQ(result[0]->timezone, c.zone);
  }
}

TEST(TypedPoint, IsTwoDecimalDegreesWithinRange) {
  using P = std::optional<std::pair<double, double>>;
  // A space, a comma or both may part the numbers. The limits themselves are allowed, as 90 and
  // -180 show, while 91 and 181 are not. One number, three numbers or Arabic-Indic digits give no
  // point, and such text is then left to be searched as a name.
  struct Case {
    std::u32string text;
    P expected;
  } cases[] = {
      {U"21.4225 39.8262", P({21.4225, 39.8262})}, {U"21.4225, 39.8262", P({21.4225, 39.8262})},
      {U" -33.9,18.4 ", P({-33.9, 18.4})},        {U"90 -180", P({90, -180})},
      {U"91 0", std::nullopt},                     {U"0 181", std::nullopt},
      {U"21.4", std::nullopt},                     {U"1 2 3", std::nullopt},
      {U"21.4 ٣٩", std::nullopt},                  {U"makkah", std::nullopt},
      {U"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(timetable::typed_point(c.text), c.expected);
}

TEST(CountryMethod, FollowsWhatUsersThereExpect) {
  using times::Method;
  // The last three countries are not two-letter codes and get the general method. "SAU" begins
  // with "SA" but must not be taken for it, so the whole code has to match.
  struct Case {
    const char* country;
    Method method;
  } cases[] = {{"SA", Method::UmmAlQura},    {"EG", Method::Egyptian},   {"US", Method::NorthAmerica},
               {"CA", Method::NorthAmerica}, {"PK", Method::Karachi},    {"AE", Method::Dubai},
               {"TR", Method::Turkey},       {"IR", Method::Tehran},     {"MY", Method::Singapore},
               {"GB", Method::MuslimWorldLeague}, {"", Method::MuslimWorldLeague}, {"S", Method::MuslimWorldLeague},
               {"SAU", Method::MuslimWorldLeague}};
  for (const Case& c : cases) EXPECT_EQ(times::method_for_country(c.country), c.method) << c.country;
}

}  // namespace
