// The app's screen: 480 x 800 logical pixels, portrait. Every platform shows
// it scaled to fit the window or the page; all coordinates are in its pixels.
#pragma once

namespace platform {

inline constexpr int kScreenWidth = 480, kScreenHeight = 800;

}  // namespace platform
