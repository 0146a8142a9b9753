// Long runs of seeded random input (taps, drags, keys) through the real
// app: it never crashes or hangs, the same script gives the same trace
// twice, and app.ini stays a well-formed file with sound values.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "app_runner.hpp"

namespace {

using test::Json;

// A script of random gestures over the whole screen, with a dump after
// each burst. Escape is rare, since on a topic screen it ends the app.
std::string random_script(std::uint32_t seed, int bursts) {
  std::mt19937 rng(seed);
  auto below = [&](std::uint32_t n) { return int(rng() % n); };
  // Half the points fall in the header band, where the title, the tabs
  // and the list and back buttons are, so that the runs get around.
  auto point = [&] {
    int y = below(2) ? below(150) : below(800);
    return std::to_string(below(480)) + " " + std::to_string(y);
  };
  std::string s = "frames 60\n";
  for (int b = 0; b < bursts; ++b) {
    int roll = below(100);
    if (roll < 45) {
      s += "tap " + point() + "\n";
    } else if (roll < 75) {  // a drag of a few steps, sometimes left held
      s += "down " + point() + "\nframes 1\n";
      for (int step = below(8); step >= 0; --step)
        s += "move " + point() + "\nframes " + std::to_string(1 + below(4)) + "\n";
      if (below(4) != 0) s += "up\n";
    } else if (roll < 85) {
      s += "key Enter\n";
    } else if (roll < 94) {
      s += "key R\n";
    } else if (roll < 95) {
      s += "key Escape\n";
    } else {
      s += "finish-sounds\n";
    }
    s += "frames " + std::to_string(1 + below(40)) + "\ndump\n";
  }
  return s;
}

void expect_sound_state(const Json& trace, std::uint32_t seed) {
  static const std::set<std::string> screens = {"rm_Boot",           "rm_menu_1_Difinition", "rm_menu_2_Types",
                                                "rm_menu_3_Steps",   "rm_menu_4_Conditions", "rm_prayer_1_Subh",
                                                "rm_prayer_2_Duhr",  "rm_prayer_3_Asr",      "rm_prayer_4_maghrib",
                                                "rm_prayer_5_ishaa", "rm_prayers_ablution",  "rm_Quran",
                                                "rm_QuranAnachid",   "rm_QuranPicture",      "rm_Settinges",
                                                "rm_About",          "rm_Prayer_Times",      "rm_Prayer_Settings",
                                                "rm_Choose_Place"};
  ASSERT_TRUE(trace.is_object()) << "seed " << seed;
  ASSERT_FALSE(trace["dumps"].empty()) << "seed " << seed;
  for (const Json& d : trace["dumps"]) {
    EXPECT_TRUE(screens.count(d["screen"].get<std::string>())) << "seed " << seed << ": " << d["screen"];
    ASSERT_TRUE(d["ini"].is_object()) << "seed " << seed;
    if (d["ini"].contains("Theme")) {
      const Json& theme = d["ini"]["Theme"]["Type"];
      EXPECT_TRUE(theme == 0 || theme == 1) << "seed " << seed << ": Theme/Type " << theme;
    }
  }
}

TEST(RandomInput, NeverCrashesAndRepeatsItself) {
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    std::string script = random_script(seed, 200);
    test::TempDir first_data, second_data;
    // One first open and one later open in the dark theme.
    if (seed % 2 == 0)
      for (const test::TempDir* d : {&first_data, &second_data}) d->write("app.ini", "[Theme]\nType=1\n[app]\n3=1\n");
    test::Run first = test::run_script(script, first_data.path);
    test::Run second = test::run_script(script, second_data.path);
    ASSERT_EQ(first.status, 0) << "seed " << seed << ": " << first.err;
    expect_sound_state(first.trace, seed);
    EXPECT_EQ(first.trace, second.trace) << "seed " << seed << ": two runs of one script differ";
  }
}

}  // namespace
