// The names of the settings screen's object types, with the theme dialog.
#pragma once

#include "core/type_list.hpp"

// clang-format off
#define PRAYER_APP_SETTINGS_TYPES(X)\
  /* settings */          \
  X(General_Settings)     \
  X(Button_Theme)         \
  X(Button_Notification)  \
  X(Button_Ads)           \
  X(Notification_ON_OFF)  \
  X(ADS_ON_OFF)           \
  X(small_Hud)            \
  X(ThemeMenu)            \
  X(Button_ThemeLight)    \
  X(Button_ThemeDark)     \
  X(Button_Cancel)        \
  X(Button_choose1)       \
  X(Button_choose2)
// clang-format on

PRAYER_APP_DECLARE_TYPES(settings, PRAYER_APP_SETTINGS_TYPES)
