// The golden shaping cases of shaping_cases.txt: text in reading order and
// what the text drawer must receive, as code points.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "text/arabic.hpp"

namespace {

// The line number is kept so that a failing case can be found in the text file.
struct ShapingCase {
  int line = 0;
  std::u32string input;
  std::u32string expected;
};

// Reads "U+XXXX U+XXXX ..." into code points; false on a malformed token.
bool parse_code_points(const std::string& field, std::u32string& out) {
  std::istringstream tokens(field);
  std::string token;
  while (tokens >> token) {
    // At least one digit must follow the prefix, so a bare "U+" is malformed. A field with no
    // tokens at all passes and leaves out empty.
    if (token.size() < 3 || token.compare(0, 2, "U+") != 0) return false;
    std::uint32_t value = 0;
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data() + 2, end, value, 16);
    // from_chars stops at the first character that is not a hex digit, so "U+06G4" yields 6 with
    // stop at the G and is rejected here; a value over 32 bits sets error.
    if (error != std::errc() || stop != end) return false;
    out.push_back(value);
  }
  return true;
}

// A malformed line fails the test but does not end the reading, so one run reports every bad line.
std::vector<ShapingCase> read_cases(const std::string& path) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << "cannot open " << path;
  std::vector<ShapingCase> cases;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    // Without a '#', find gives npos and substr keeps the whole line.
    const std::string data = line.substr(0, line.find('#'));
    if (data.find_first_not_of(" \t\r") == std::string::npos) continue;
    const std::size_t separator = data.find(';');
    ShapingCase c{number, {}, {}};
    // Exactly one ';' is allowed. The first check must come first, as the later ones use separator
    // as a position.
    const bool ok = separator != std::string::npos && data.find(';', separator + 1) == std::string::npos &&
                    parse_code_points(data.substr(0, separator), c.input) &&
                    parse_code_points(data.substr(separator + 1), c.expected);
    EXPECT_TRUE(ok) << path << ":" << number << ": malformed case";
    if (ok) cases.push_back(c);
  }
  return cases;
}

// Comparing this text instead of the raw strings makes a failure readable: a space prints as
// "U+0020".
std::string code_points(const std::u32string& s) {
  std::ostringstream out;
  for (char32_t c : s)
    out << "U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0') << static_cast<std::uint32_t>(c)
        << ' ';
  return out.str();
}

TEST(ShapingCases, EachLineShapesToItsExpectedDrawingOrder) {
  const std::string path = PRAYER_APP_SOURCE_DIR "/tests/text/shaping_cases.txt";
  const std::vector<ShapingCase> cases = read_cases(path);
  // With no cases the loop below would check nothing and the test would pass.
  ASSERT_FALSE(cases.empty());
  for (const ShapingCase& c : cases) {
    SCOPED_TRACE("shaping_cases.txt:" + std::to_string(c.line));
    EXPECT_EQ(code_points(text::adjust_arabic_text(c.input)), code_points(c.expected));

    // Shaping into a buffer that held an earlier, longer result gives the same.
    std::u32string reused(64, U'x');
    text::adjust_arabic_text(c.input, reused);
    EXPECT_EQ(reused, c.expected);
  }
}

}  // namespace
