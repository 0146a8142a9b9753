// The names of the learning screens' object types: the prayer lessons,
// ablution, About and the page about the surahs.
#pragma once

#include "core/type_list.hpp"

// clang-format off
#define PRAYER_APP_SCREENS_TYPES(X)                           \
  /* prayer lessons */                                        \
  X(Difinition_Texture)                                       \
  X(Types_Texture)                                            \
  X(Steps_Texture)                                            \
  X(Conditions_Texture)                                       \
  X(prayer_Texture)                                           \
  X(Button_prayer_Video)                                      \
  X(Button_Difinition)                                        \
  X(Button_Types)                                             \
  X(Button_Steps)                                             \
  X(Button_Conditions)                                        \
  X(Button_PrayersList)                                       \
  X(Button_Subh)                                              \
  X(Button_Duhr)                                              \
  X(Button_Asr)                                               \
  X(Button_maghrib)                                           \
  X(Button_ishaa)                                             \
  /* ablution and About */                                    \
  X(About_Texture)                                            \
  X(Ablutions_Texture)                                        \
  X(Button_Check_Update)                                      \
  X(Button_Features_Update)                                   \
  X(Button_Ablutions_Kids)                                    \
  X(Button_Ablutions_Adult)                                   \
  /* the page about the surahs (a page like the lessons') */  \
  X(Surahs_Texture)                                           \
  /* the buttons between the sheets of a long page */         \
  X(Button_Page_Next)                                         \
  X(Button_Page_Back)
// clang-format on

PRAYER_APP_DECLARE_TYPES(screens, PRAYER_APP_SCREENS_TYPES)
