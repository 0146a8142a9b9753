// Numbers as decimal text: the C library's way (the browser build's) reads
// and writes exactly as from_chars and to_chars do.
#include "platform/decimal.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

namespace {

using platform::parse_decimal;
using platform::parse_decimal_by_c_library;
using platform::shortest_decimal;
using platform::shortest_decimal_by_c_library;

TEST(Decimal, TheCLibrarysShortestFormIsToCharsForEveryKindOfNumber) {
  const double cases[] = {
      0,      -0.0, 1,    -1,      0.5,     100, 1e20, 1e21,  123456789, 1234567890123,          0.1,
      0.0001, 1e-5, 2.75, 1.0 / 3, 3.14159, 60,  9817, 1e300, 5e-324,    1.7976931348623157e308, 4.35,
      0.3};
  for (double v : cases) EXPECT_EQ(shortest_decimal_by_c_library(v), shortest_decimal(v)) << v;
  // The fixed seed gives the same numbers on every run, so a failure can be repeated.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    // Random bits, not a random value in a range, spread the numbers over all exponents, tiny and
    // huge alike.
    std::uint64_t bits = random();
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    // Bit patterns that make an infinity or a NaN are passed over, along with that round's small
    // number.
    if (!std::isfinite(v)) continue;
    ASSERT_EQ(shortest_decimal_by_c_library(v), shortest_decimal(v)) << v;
    double small = double(random() % 100000) / 1000;  // the likes of app.ini's values
    ASSERT_EQ(shortest_decimal_by_c_library(small), shortest_decimal(small)) << small;
  }
}

TEST(Decimal, TheCLibrarysReadingTakesWhatFromCharsTakes) {
  const char* cases[] = {"0",   "12",  "-3.5",  "1e3", "1E-2", ".5", "5.", "+1",  " 1",    "1 ", "0x10",
                         "inf", "nan", "1e999", "",    "-",    "e5", "1e", "--1", "1.2.3", "١٢", "1,5"};
  // The two readers are compared with each other, not with a fixed answer. The C library's strtod
  // by itself takes a leading space, a plus sign and hexadecimal, which from_chars does not.
  for (const char* text : cases) EXPECT_EQ(parse_decimal_by_c_library(text), parse_decimal(text)) << '"' << text << '"';
}

}  // namespace
