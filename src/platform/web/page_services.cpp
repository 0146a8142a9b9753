#include "platform/web/page_services.hpp"

#include <algorithm>
#include <iostream>

#include "platform/web/browser_calls.hpp"

namespace platform::web {

std::string printable(const std::string& text) {
  constexpr size_t kMaxShown = 80;
  std::string out;
  for (unsigned char c : text.substr(0, kMaxShown)) out += (c < 0x20 || c >= 0x7F) ? '?' : char(c);
  if (text.size() > kMaxShown) out += "...";
  return out;
}

bool NewTabBrowser::open(const std::string& address) {
  if (!is_web_address(address)) {
    std::cerr << "prayer-app: browser: refused to open \"" << printable(address)
              << "\": not an http or https address\n";
    return false;
  }
  web_open_page(address.c_str());
  return true;
}

void ToastMessages::show(const std::string& text) {
  text_ = text;
  until_ = Clock::now() + kShowFor;
}

std::optional<ToastMessages::Showing> ToastMessages::showing(Clock::time_point now) const {
  if (text_.empty() || now >= until_) return std::nullopt;
  double left = std::chrono::duration<double>(until_ - now).count();
  double fade = std::chrono::duration<double>(kFadeFor).count();
  return Showing{text_, std::min(1.0, left / fade)};
}

}  // namespace platform::web
