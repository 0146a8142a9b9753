// Outside text the app reads or shows: TOML that would take the reader's
// recursion too deep is refused before it sees it, and text from an archive
// or a pack reaches a terminal with its control characters escaped.
#include <gtest/gtest.h>

#include <string>

#include "platform/toml_text.hpp"
#include "platform/utf8.hpp"

namespace {

// Joins copies with no separator, and a count of zero gives an empty string. A key of 32 parts is
// therefore "a" plus 31 copies of ".a".
std::string repeated(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// The rows sit on both sides of each limit: 32 key parts or 32 nested arrays are taken, 33 are
// refused. Dots in floats, strings and comments must not count as key parts, and a comment full of
// dots must not spoil the key on the next line.
TEST(TomlText, KeysOfManyPartsAndDeepNestingAreRefusedBeforeTheReaderSeesThem) {
  struct Case {
    const char* what;
    std::string text;
    std::string problem;  // empty: taken
  } cases[] = {
      {"a key of 32 parts", "a" + repeated(".a", 31) + " = 1\n", ""},
      {"a key of 33 parts", "a" + repeated(".a", 32) + " = 1\n", "a dotted key of more than 32 parts"},
      {"a key of 31,000 parts", "a" + repeated(".a", 30999) + " = 1\n", "a dotted key of more than 32 parts"},
      {"a table name of many parts", "[" + repeated("t.", 40) + "t]\n", "a dotted key of more than 32 parts"},
      {"many floats on a line", "x = [" + repeated("1.5, ", 100) + "2.5]\n", ""},
      {"dots in strings and comments", "x = \"" + repeated(".", 100) + "\" # " + repeated(".", 100) + "\n", ""},
      {"a key after a line of dots in a comment", "# " + repeated(".", 100) + "\na.b = 1\n", ""},
      {"arrays 32 deep", "x = " + repeated("[", 32) + repeated("]", 32) + "\n", ""},
      {"arrays 33 deep", "x = " + repeated("[", 33) + repeated("]", 33) + "\n", "nested more than 32 deep"},
      {"inline tables 5,000 deep", "x = " + repeated("{a=", 5000) + "\n", "nested more than 32 deep"},
  };
  for (const Case& c : cases) {
    std::string ascii;
    // Only the returned problem is checked; the converted text in ascii is not looked at.
    auto problem = platform::toml_ascii(c.text, ascii);
    // The three branches keep a missing problem from being dereferenced: it is read only when one
    // exists, as gtest evaluates a streamed message only on failure.
    if (c.problem.empty())
      EXPECT_FALSE(problem) << c.what << ": " << problem->what;
    else if (!problem)
      ADD_FAILURE() << c.what << ": taken";
    else
      EXPECT_NE(problem->what.find(c.problem), std::string::npos) << c.what << ": " << problem->what;
  }
}

TEST(EscapedForTerminal, ControlsAndBrokenBytesAreEscapedAndArabicStays) {
  struct Case {
    std::string text, shown;
  } cases[] = {
      {"sounds/snd_AN_Nas.wav", "sounds/snd_AN_Nas.wav"},
      {"two\nlines", "two\\x0Alines"},
      {"\x1b]0;owned\x07title", "\\x1B]0;owned\\x07title"},
      {"\xc2\x9b" "31m", "\\x9B31m"},
      {"تلاوة تجريبية", "تلاوة تجريبية"},
      {"abc\xe2\x80\xae" "def", "abc\\u{202E}def"},
      {"bad \xff byte", "bad \\xFF byte"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::escaped_for_terminal(c.text), c.shown);
}

}  // namespace
