// How the app compares its numbers (all of them double-precision reals).
#pragma once

namespace core {

// A number used as a condition counts as true above 0.5.
inline bool truthy(double v) { return v > 0.5; }
// Equality of the app's real numbers, with a tolerance far below any step
// the app adds.
inline bool same(double a, double b) { return a - b < 1e-9 && b - a < 1e-9; }

}  // namespace core
