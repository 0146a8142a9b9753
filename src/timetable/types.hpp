// The names of the timetable's object types: the prayer-times screen and
// the prayer pages' link to it.
#pragma once

#include "core/type_list.hpp"

// clang-format off
#define PRAYER_APP_TIMETABLE_TYPES(X)\
  /* the prayer-times screen */  \
  X(Prayer_Times_Panel)          \
  /* on the five prayer pages */ \
  X(Prayer_Time_Link)
// clang-format on

PRAYER_APP_DECLARE_TYPES(timetable, PRAYER_APP_TIMETABLE_TYPES)
