/*
 * Converts between doubles and decimal text. The main pair uses from_chars and to_chars where the
 * library has them for doubles, and otherwise forwards to the C library pair. That pair is built
 * in both cases, and it filters its input and picks its output form by hand to match.
 */
#include "platform/decimal.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

bool decimal_char(char c) { return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'; }

std::string printed(const char* format, int precision, double value) {
  char buf[400];
  int n = std::snprintf(buf, sizeof buf, format, precision, value);
  // snprintf returns the full length even when the text was cut, so a length that does not fit
  // gives an empty string.
  return n > 0 && n < int(sizeof buf) ? std::string(buf, size_t(n)) : std::string();
}

}  // namespace

std::optional<double> parse_decimal_by_c_library(std::string_view text) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  for (char c : text)
    if (!decimal_char(c)) return std::nullopt;  // strtod would take spaces, "0x" and "inf"
  // strtod needs a terminating null, which a string_view does not promise.
  std::string copy(text);
  char* end = nullptr;
  double v = std::strtod(copy.c_str(), &end);
  // "1e" passes the character check but stops strtod early; "1e999" overflows to infinity. Both
  // are refused.
  if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string shortest_decimal_by_c_library(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  // The fewest significant digits that read back as the value.
  int digits = 1;
  // Seventeen digits identify any double, so that count needs no test.
  for (; digits < 17; ++digits)
    if (std::strtod(printed("%.*e", digits - 1, value).c_str(), nullptr) == value) break;
  std::string scientific = printed("%.*e", digits - 1, value);
  int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
  // The same digits in fixed form: as many decimals as the last digit needs.
  std::string fixed = printed("%.*f", std::max(0, digits - 1 - exponent), value);
  // 1500 gives "1.5e+03" and "1500", so fixed wins; 100000 gives "1e+05" and "100000", so
  // scientific does.
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

#if __cpp_lib_to_chars >= 201611L

std::optional<double> parse_decimal(std::string_view text) {
  double v = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (err != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string shortest_decimal(double value) {
  char buf[64];
  auto [end, err] = std::to_chars(buf, buf + sizeof buf, value);
  return err == std::errc() ? std::string(buf, end) : std::string();
}

#else

std::optional<double> parse_decimal(std::string_view text) { return parse_decimal_by_c_library(text); }
std::string shortest_decimal(double value) { return shortest_decimal_by_c_library(value); }

#endif

}  // namespace platform
