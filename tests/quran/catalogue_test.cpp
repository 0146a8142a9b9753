// The surah catalogue: track numbers, the page column with its exceptions,
// the lists and artwork by track, and every sound the manifest knows.
#include "quran/catalogue.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/wiring.hpp"
#include "app_fixture.hpp"

namespace {

using quran::kCatalogue;

// Tracks 1 to 18 open the page one below their number (18 opens page 17) and 19 to 23 the page of
// their own number. Page 18 is thus skipped, which leaves 18 + 5 = 23 distinct pages.
TEST(Catalogue, PagesFollowTheTrackWithTheirExceptions) {
  std::set<int> opened;
  for (const quran::Track& t : kCatalogue) {
    if (t.number <= 18) {
      EXPECT_EQ(t.page, t.number - 1) << t.number;
    } else if (t.number <= 23) {
      EXPECT_EQ(t.page, t.number) << t.number;
    }
    if (t.page) opened.insert(*t.page);
  }
  EXPECT_EQ(quran::track(19)->page, 19);
  EXPECT_EQ(quran::track(20)->page, 20);
  EXPECT_FALSE(quran::track(24)->page) << "track 24 opens no page";
  EXPECT_FALSE(opened.count(18)) << "no item opens page 18";
  EXPECT_EQ(opened.size(), 23u);
}

TEST(Catalogue, ListsLabelsAndArtworkByTrack) {
  for (const quran::Track& t : kCatalogue) {
    EXPECT_EQ(quran::label_frame(t), t.number - 1);
    EXPECT_EQ(quran::list_of(t), t.number <= 12 ? 1 : 2) << t.number;
    // The loop takes the rows by reference so that this subtraction gives the row's index. Other
    // tests look rows up as track - 1 and depend on this order.
    EXPECT_EQ(&t - kCatalogue.data(), t.number - 1) << "rows in track order";
  }
  EXPECT_STRNE(quran::artwork_strip(*quran::track(12)), quran::artwork_strip(*quran::track(13)));
}

TEST(Catalogue, TrackNumbersOutsideOneToTwentyFourMatchNoRow) {
  // NaN and 1e300 have no int value, so the lookup must turn them away without relying on a cast.
  for (double n : {0.0, 25.0, -1.0, 2.5, 1e300, std::nan("")}) EXPECT_EQ(quran::track(n), nullptr) << n;
  for (double n : {1.0, 24.0}) EXPECT_NE(quran::track(n), nullptr) << n;
}

TEST(Catalogue, ItemTypesAreInTrackOrderAndEverySoundIsInTheManifest) {
  const platform::ArtManifest& art = test::shipped_app_data().art;
  for (const quran::Track& t : kCatalogue) {
    // The item type ids have to be consecutive: track 9 is the first id plus 8.
    EXPECT_EQ(t.item, type::Button_Sowar_Al_Fatiha + t.number - 1) << t.number;
    EXPECT_NE(art.sound(t.sound), nullptr) << t.sound;
  }
  // The item type and the sound of track 9 are spelled differently, so neither name can be derived
  // from the other.
  EXPECT_EQ(app::type_name(quran::track(9)->item), "Button_Sowar_Al_Maaaon");
  EXPECT_STREQ(quran::track(9)->sound, "snd_Al_Maaaoon");
  EXPECT_STREQ(quran::track(24)->sound, "snd_Alail");
}

}  // namespace
