// What the timetable's screens and reminders say: the six times' Arabic
// names, numbers in the app's digits, and Arabic drawn as the canvas takes
// it (shaped, in drawing order).
#pragma once

#include <string>
#include <string_view>

#include "runtime/world.hpp"
#include "times/methods.hpp"

namespace timetable {

inline constexpr const char32_t* kTimeNames[times::kTimeCount] = {U"الفجر", U"الشروق", U"الظهر",
                                                                  U"العصر", U"المغرب", U"العشاء"};
inline const char32_t* time_name(times::Time t) { return kTimeNames[int(t)]; }

std::u32string digits(long n);

// Draws the text shaped and in drawing order, in the canvas's state.
void say(rt::World& w, double x, double y, std::u32string_view text);

}  // namespace timetable
