// The palettes' colour roles as the app reads them from the art manifest:
// in the app's colour order, any alpha left out, and a bad value named.
#include <gtest/gtest.h>

#include "app/paths.hpp"
#include "platform/art.hpp"

namespace {

TEST(ArtColours, RolesReadInTheAppsColourOrder) {
  auto art = platform::ArtManifest::parse(
      "[art.palette.light]\nline = \"#D6C7A2\"\nshadow = \"#5A462020\"\n[art.palette.dark]\nline = \"#2c3d5c\"\n",
      "art.toml");
  EXPECT_EQ(art.colour("light", "line"), 0xA2C7D6u) << "blue in the top byte, red in the low one";
  EXPECT_EQ(art.colour("light", "shadow"), 0x20465Au) << "the alpha left out";
  EXPECT_EQ(art.colour("dark", "line"), 0x5C3D2Cu);
  EXPECT_EQ(art.colour("dark", "gold"), std::nullopt);
  EXPECT_EQ(art.colour("sepia", "line"), std::nullopt);
  for (const char* bad : {"\"#12345\"", "\"D6C7A2\"", "\"#D6C7AZ\"", "5"}) {
    try {
      platform::ArtManifest::parse(std::string("[art.palette.light]\nline = ") + bad + "\n", "art.toml");
      ADD_FAILURE() << bad << " was taken";
    } catch (const platform::ArtError& e) {
      EXPECT_STREQ(e.what(), "art.toml:2: palette colour light.line is not #RRGGBB or #RRGGBBAA") << bad;
    }
  }
}

// The roles the app draws with at run time are in both themes' palettes.
TEST(ArtColours, TheShippedPalettesHoldTheRolesTheAppDrawsWith) {
  auto art = platform::ArtManifest::load(app::asset_dir() + "/art.toml");
  for (const char* palette : {"light", "dark"})
    for (const char* role : {"line", "accent", "gold", "muted"})
      EXPECT_TRUE(art.colour(palette, role)) << palette << "." << role;
}

}  // namespace
