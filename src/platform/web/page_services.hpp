// Other pages and the message toast in a browser.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/services.hpp"

namespace platform::web {

// Opens http and https addresses in a new tab; refuses and logs the rest.
class NewTabBrowser : public Browser {
 public:
  bool open(const std::string& address) override;
};

// Shows each message as a toast over the screen for a few seconds; a new
// message replaces the one showing. Never blocks.
class ToastMessages : public MessageBox {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kShowFor{3000};
  static constexpr std::chrono::milliseconds kFadeFor{300};  // at the end of the showing

  void show(const std::string& text) override;

  struct Showing {
    std::string text;
    double opacity;
  };
  // What to draw now, if anything.
  std::optional<Showing> showing(Clock::time_point now) const;

 private:
  std::string text_;
  Clock::time_point until_{};
};

// A printable, bounded form of an address for a log line.
std::string printable(const std::string& text);

}  // namespace platform::web
