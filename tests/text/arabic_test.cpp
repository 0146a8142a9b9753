// The letter table lookup, the Arabic test of the drawing order, and the
// run-level steps of the drawing order, each as a table of cases.

#include "text/arabic.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(GetUnicode, AnswersFromTheLetterTable) {
  struct Case {
    std::u32string ch;
    int column;
    int expected;
  };
  const Case cases[] = {
      {U"\u0644", 0, 0x0644},  // the key of a listed letter is the letter itself
      {U"\u0644", 1, 0xFEDD},  // lam isolated; final, initial, medial follow it
      {U"\u0644", 2, 1},
      {U"\u0644", 3, 1},
      {U"\u0644", 4, 1},
      {U"\u0629", 3, 0},       // teh marbuta does not join forward
      {U"\u0621", 2, 0},       // hamza does not join backward
      {U"\uFEFB", 0, 0xFEFB},  // the ligature's key is its own isolated form
      {U"\uFEFB", 1, 0xFEFB},
      {U"\uFEF5", 3, 0},
      {U"\u0644\u0627", 1, 0xFEDD},  // only the first character is the key
      {U"\u0640", 1, -1},            // tatweel
      {U"\u064E", 2, -1},            // fatha
      {U"a", 0, -1},
      {U" ", 1, -1},
      {U"\uFE8D", 1, -1},  // an already shaped alef
      {U"\u061F", 1, -1},  // Arabic question mark
      {U"", 0, -1},
      {U"", 1, -1},
      {U"\u0644", -1, -1},  // columns outside 0 to 4
      {U"\u0644", 5, -1},
      {std::u32string(1, U'\0'), 0, -1},
      {std::u32string(1, char32_t{0xD800}), 1, -1},  // unpaired surrogate
      {U"\U0001F54C", 1, -1},                        // above U+FFFF
      {std::u32string(1, char32_t{0xFFFFFFFF}), 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "first character U+" << std::hex
                                      << (c.ch.empty() ? 0u : std::uint32_t{c.ch[0]}) << ", column " << std::dec
                                      << c.column);
    EXPECT_EQ(text::get_unicode(c.ch, c.column), c.expected);
  }
}

TEST(GetUnicode, ListsExactlyTheFortyCharactersOfTheTable) {
  int listed = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    const std::u32string_view ch(&c, 1);
    if (text::get_unicode(ch, 1) == -1) continue;
    ++listed;
    EXPECT_EQ(text::get_unicode(ch, 0), static_cast<int>(c));
    const bool basic_letter = c >= 0x0621 && c <= 0x064A;
    const bool ligature = c >= 0xFEF5 && c <= 0xFEFB;
    EXPECT_TRUE(basic_letter || ligature) << std::hex << std::uint32_t{c};
  }
  EXPECT_EQ(listed, 40);
}

TEST(IsArabicCharacter, FollowsTheThreeRanges) {
  struct Case {
    std::u32string ch;
    bool expected;
  };
  const Case cases[] = {
      {U"\u061F", true},                       // Arabic question mark, first of the letters' range
      {U"\u0621", true},                       // hamza
      {U"\u063D", true},                       // last of that range
      {U"\u063E", false}, {U"\u0640", false},  // tatweel
      {U"\u0641", true},                       // feh
      {U"\u064A", true},                       // yeh
      {U"\u064B", false},                      // fathatan, a vowel mark
      {U"\u060C", false},                      // Arabic comma
      {U"\u0661", false},                      // Arabic-Indic digit one
      {U"\uFE7F", false}, {U"\uFE80", true},   // hamza isolated form
      {U"\uFEFC", true},                       // lam with alef final form
      {U"\uFEFD", false}, {U" ", false},      {U"a", false}, {U"a\u0628", false},  // only the first character counts
      {U"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "first character U+" << std::hex
                                      << (c.ch.empty() ? 0u : std::uint32_t{c.ch[0]}));
    EXPECT_EQ(text::is_arabic_character(c.ch), c.expected);
  }
}

TEST(AdjustForeignText, TidiesTheSpacesOfARun) {
  struct Case {
    std::u32string run;
    std::u32string expected;
  };
  const Case cases[] = {
      {U" ", U" "},  // spaces alone become one space
      {U"    ", U" "},
      {U" ...", U"... "},  // leading spaces become one space at the end
      {U"... ", U" ..."},  // trailing spaces one space at the front
      {U" ... ", U" ... "},
      {U"  <  ", U" < "},
      {U"a  b   c", U"a b c"},  // no space at either end: only inner groups shrink
      {U"ab", U"ab"},
      {U"\t \t", U"\t \t"},  // only U+0020 counts as a space
      {U"", U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "run of " << c.run.size() << " characters");
    EXPECT_EQ(text::adjust_foreign_text(c.run), c.expected);
  }
}

TEST(AdjustSubstrings, DrawsRunsLastFirst) {
  struct Case {
    std::u32string shaped;
    std::u32string expected;
  };
  const Case cases[] = {
      // "  <  مرحبا " shaped: five non-Arabic characters, five Arabic, one space.
      {U"  <  \uFEE3\uFEAE\uFEA3\uFE92\uFE8E ", U" \uFE8E\uFE92\uFEA3\uFEAE\uFEE3 < "},
      // "  الصفحة  " shaped.
      {U"  \uFE8D\uFEDF\uFEBC\uFED4\uFEA4\uFE94  ", U" \uFE94\uFEA4\uFED4\uFEBC\uFEDF\uFE8D "},
      // All Arabic: fully reversed.
      {U"\uFE91\uFE92\uFE90", U"\uFE90\uFE92\uFE91"},
      // A Latin word and a number between Arabic words keep their order.
      {U"\uFE8F ab 12 \uFE95", U"\uFE95 ab 12 \uFE8F"},
      {U"\uFE8F", U"\uFE8F"},
      {U"", U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "string of " << c.shaped.size() << " characters");
    EXPECT_EQ(text::adjust_substrings(c.shaped), c.expected);
  }
}

}  // namespace
