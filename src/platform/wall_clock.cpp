/*
 * Gives seconds since 1970 from the set moment if there is one, else from the system clock.
 */
#include "platform/wall_clock.hpp"

#include <chrono>

namespace platform {

WallClock::WallClock(double fps, std::optional<double> start) : period_(1 / fps), set_(start) {}

double WallClock::now() const {
  if (set_) return *set_;
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace platform
