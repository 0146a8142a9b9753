// The names of the timetable's object types: the prayer-times screen, the
// prayer pages' link to it, its settings and the place chooser.
#pragma once

#include "core/type_list.hpp"

// clang-format off
#define PRAYER_APP_TIMETABLE_TYPES(X)\
  /* the prayer-times screen */  \
  X(Prayer_Times_Panel)          \
  X(Times_Settings_Link)         \
  /* on the five prayer pages */ \
  X(Prayer_Time_Link)            \
  /* the settings' rows */       \
  X(Setting_Place)               \
  X(Setting_Method)              \
  X(Setting_Madhab)              \
  X(Setting_High_Latitude)       \
  X(Setting_Hijri_Correction)    \
  X(Setting_Remind_Before)       \
  /* the place chooser */        \
  X(Place_Chooser)               \
  X(City_Row)                    \
  X(Key_Letter)                  \
  X(Key_Wide)                    \
  X(Key_Space)
// clang-format on

PRAYER_APP_DECLARE_TYPES(timetable, PRAYER_APP_TIMETABLE_TYPES)
