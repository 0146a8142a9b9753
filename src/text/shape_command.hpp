#pragma once

#include <iosfwd>

namespace text {

// `prayer-app --shape`: reads UTF-8 lines from `in` and writes, for each, one
// line to `out`: the line as the app hands it to its text drawer (shaped and
// in drawing order), UTF-8. A line that is not valid UTF-8 gives an error
// line on `err` naming its line number (from 1) and an empty line on `out`;
// the other lines are still written. Returns 0, or 1 when any line was
// invalid or `out` could not be written (said on `err`).
int run_shape_command(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace text
