// The names of the core's object types: the start-up objects, the screen
// controller and the screen furniture.
#pragma once

#include "core/type_list.hpp"

// clang-format off
#define PRAYER_APP_CORE_TYPES(X)         \
  /* start-up */                         \
  X(FO)                                  \
  X(Loading_Page)                        \
  X(Loading_obj)                         \
  /* screen controller and furniture */  \
  X(Button_Parents)                      \
  X(Hud)                                 \
  X(Rooms_switch_Back)                   \
  X(image)                               \
  X(Forground)                           \
  X(Hider)                               \
  X(Scroll_Tab)                          \
  X(mouse_hover)
// clang-format on

PRAYER_APP_DECLARE_TYPES(core, PRAYER_APP_CORE_TYPES)
