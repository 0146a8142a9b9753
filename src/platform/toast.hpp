// The message toast of the window and the page: each message shows over
// the screen for a few seconds and fades at the end; a new message
// replaces the one showing. Never blocks.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.hpp"

namespace platform {

class ToastMessages : public MessageBox {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kShowFor{3000};
  static constexpr std::chrono::milliseconds kFadeFor{300};  // at the end of the showing

  void show(const std::string& text) override;

  struct Showing {
    std::string_view text;  // the toast's own, until the next message
    double opacity;
  };
  // What to draw now, if anything.
  std::optional<Showing> showing(Clock::time_point now) const;

 private:
  std::string text_;
  Clock::time_point until_{};
};

}  // namespace platform
