// Numbers as decimal text, the way std::from_chars and std::to_chars read
// and write them. A C++ library without their floating-point forms (the
// browser build's libc++) gets the same results from the C library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The whole text as a finite number in from_chars's general form: no
// leading '+' or space, no hexadecimal; nothing otherwise.
std::optional<double> parse_decimal(std::string_view text);

// The shortest text that reads back as the same number, fixed or
// scientific, whichever is shorter (fixed on a tie), as to_chars writes it.
std::string shortest_decimal(double value);

// The same two through the C library (strtod, snprintf): what they use where
// the C++ library lacks the floating-point forms.
std::optional<double> parse_decimal_by_c_library(std::string_view text);
std::string shortest_decimal_by_c_library(double value);

}  // namespace platform
