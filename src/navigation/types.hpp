// The names of the navigation's object types: the drawer, and the scroll
// bars and drag scrolling.
#pragma once

#include "core/type_list.hpp"

// clang-format off
#define PRAYER_APP_NAVIGATION_TYPES(X)\
  /* the drawer */            \
  X(sound_bar)                \
  X(sound_slider)             \
  X(Heather_Menu)             \
  X(Button_Home)              \
  X(Button_prayers_ablution)  \
  X(Button_Quran)             \
  X(Button_Settinges)         \
  X(Button_About)             \
  X(Button_Prayer_Times)      \
  X(Button_List)              \
  X(Button_Back)              \
  /* scrolling */             \
  X(page_bar)                 \
  X(page_slider)              \
  X(List_bar)                 \
  X(List_slider)              \
  X(List_bar2)                \
  X(List_slider2)             \
  X(follower)                 \
  X(scroll_button)
// clang-format on

PRAYER_APP_DECLARE_TYPES(navigation, PRAYER_APP_NAVIGATION_TYPES)
