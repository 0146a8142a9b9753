/*
 * Keeps one message and its end time; showing() works out the opacity from the time it is given,
 * so no timer runs.
 */
#include "platform/toast.hpp"

#include <algorithm>

namespace platform {

void ToastMessages::show(const std::string& text) {
  text_ = text;
  until_ = Clock::now() + kShowFor;
}

std::optional<ToastMessages::Showing> ToastMessages::showing(Clock::time_point now) const {
  if (text_.empty() || now >= until_) return std::nullopt;
  double left = std::chrono::duration<double>(until_ - now).count();
  double fade = std::chrono::duration<double>(kFadeFor).count();
  // With 150 ms left this gives 0.5; earlier ratios above 1 are capped.
  return Showing{text_, std::min(1.0, left / fade)};
}

}  // namespace platform
