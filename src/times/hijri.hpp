// The Hijri date by the Umm al-Qura calendar of Saudi Arabia, reckoned
// from the moon as that calendar's rule does: a month begins on the day
// after its 29th when, seen from Makkah, the new moon came before sunset
// and the moon sets after the sun; otherwise it has 30 days.
#pragma once

#include "times/solar.hpp"

namespace times {

struct HijriDate {
  int year = 1, month = 1, day = 1;  // month 1 is Muharram, 9 Ramadan
  bool operator==(const HijriDate&) const = default;
};

// The corrections a user may set for the local sighting of the moon.
constexpr int kMinHijriCorrection = -2, kMaxHijriCorrection = 2;

// The Hijri date of the daytime of a Gregorian date, moved by `correction`
// days.
HijriDate hijri_date(const CivilDate& date, int correction = 0);

// The Gregorian date on which a Hijri month begins.
CivilDate hijri_month_start(int year, int month);

}  // namespace times
