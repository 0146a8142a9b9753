// Decoding and encoding UTF-8 at the edges of the app.

#include "platform/utf8.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The tests hold encode_utf8 and decode_utf8 against tables of exact bytes. Encoding returns the
// bytes; decoding fills the caller's string and returns a status that says whether the input was
// valid and, if not, where it went wrong. This first table takes the code points on both sides of
// each change in encoded length, such as U+007F with one byte and U+0080 with two, and on both
// sides of the surrogate range.
TEST(Utf8, BoundaryCodePointsRoundTrip) {
  struct Case {
    char32_t code_point;
    std::string_view bytes;
  };
  // The null character needs an explicit length, since a string_view made from a bare literal ends
  // at the first zero byte.
  const Case cases[] = {
      {0x0000, std::string_view("\0", 1)},
      {0x007F, "\x7F"},
      {0x0080, "\xC2\x80"},
      {0x0644, "\xD9\x84"},  // lam
      {0x07FF, "\xDF\xBF"},
      {0x0800, "\xE0\xA0\x80"},
      {0xD7FF, "\xED\x9F\xBF"},
      {0xE000, "\xEE\x80\x80"},
      {0xFEFB, "\xEF\xBB\xBB"},  // lam with alef
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    // The cast makes the code point print as a hexadecimal number.
    SCOPED_TRACE(::testing::Message() << "U+" << std::hex << std::uint32_t{c.code_point});
    const std::u32string text(1, c.code_point);
    EXPECT_EQ(platform::encode_utf8(text), c.bytes);
    std::u32string decoded;
    EXPECT_TRUE(platform::decode_utf8(c.bytes, decoded).ok);
    EXPECT_EQ(decoded, text);
  }
}

TEST(Utf8, InvalidInputIsReportedAtItsFirstBadSequence) {
  struct Case {
    const char* what;
    std::string_view bytes;
    // Counted in bytes to the start of the bad sequence, not to the byte that breaks it: a
    // truncated form after one letter gives 1, although the input ends at 4.
    std::size_t error_offset;
  };
  const Case cases[] = {
      {"overlong 2-byte form", "\xC0\x80", 0},
      {"overlong 2-byte form", "ab\xC1\xBF", 2},
      {"overlong 3-byte form", "\xE0\x9F\xBF", 0},
      {"overlong 4-byte form", "\xF0\x8F\xBF\xBF", 0},
      {"high surrogate", "\xED\xA0\x80", 0},
      {"low surrogate", "\xD9\x84\xED\xBF\xBF", 2},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"byte F5", "\xF5\x80\x80\x80", 0},
      {"byte FF", "a\xFF", 1},
      {"stray continuation byte", "\x80", 0},
      {"bad continuation byte", "\xE2\x28\xA1", 0},
      {"truncated at the end", "a\xF0\x9F\x98", 1},
      {"truncated before ASCII", "\xD9 ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::u32string decoded;
    const platform::Utf8Status status = platform::decode_utf8(c.bytes, decoded);
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.error_offset, c.error_offset);
  }
}

TEST(Utf8, DecodingReplacesTheBuffer) {
  // Longer than the two letters decoded next, so any leftover would show.
  std::u32string decoded = U"old content";
  ASSERT_TRUE(platform::decode_utf8("\xD9\x84\xD8\xA7", decoded).ok);
  EXPECT_EQ(decoded, U"\u0644\u0627");
}

TEST(Utf8, ValuesThatAreNotScalarValuesEncodeAsReplacementCharacter) {
  // Two surrogates and two values above U+10FFFF: each becomes the three bytes EF BF BD, and the
  // letter before them is kept.
  const std::u32string text = {U'a', 0xD800, 0xDFFF, 0x110000, 0xFFFFFFFF};
  EXPECT_EQ(platform::encode_utf8(text), "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
