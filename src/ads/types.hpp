// The names of the advertising objects' types.
#pragma once

#include "core/type_list.hpp"

// clang-format off
#define PRAYER_APP_ADS_TYPES(X)\
  /* advertising */  \
  X(o_Control)       \
  X(o_banner)        \
  X(o_image)         \
  X(Admob_Banner)    \
  X(Admob_Ads)       \
  X(object113)
// clang-format on

PRAYER_APP_DECLARE_TYPES(ads, PRAYER_APP_ADS_TYPES)
