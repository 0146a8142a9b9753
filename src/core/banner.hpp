// Re-adding the banner advertisement: a banner with the banner unit
// identifier and kind code 6, with no check of the result.
#pragma once

#include "core/app_values.hpp"

namespace core {

inline constexpr double kBannerKind = 6;

inline void readd_banner(rt::World& w) { w.ads().add_banner(globals(w).config.ads.banner_unit, kBannerKind); }

}  // namespace core
