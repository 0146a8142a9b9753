/*
 * Checks the form of a web address, giving the first problem found or an empty string, and makes
 * text fit to show.
 */
#include <cctype>

#include "platform/services.hpp"

namespace platform {

std::string web_address_problem(const std::string& address) {
  std::string lower;
  for (char c : address.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t scheme = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
  if (scheme == 0) return "it is not an http or https address";
  if (address.size() > kMaxWebAddress) return "it is longer than " + std::to_string(kMaxWebAddress) + " characters";
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7F) return "it holds spaces or control characters";
  char first = address.size() > scheme ? address[scheme] : '/';
  if (first == '/' || first == '?' || first == '#') return "it names no host";
  return "";
}

bool is_web_address(const std::string& address) { return web_address_problem(address).empty(); }

std::string printable(const std::string& text) {
  constexpr size_t kMaxShown = 80;
  std::string out;
  for (unsigned char c : text.substr(0, kMaxShown)) out += (c < 0x20 || c >= 0x7F) ? '?' : char(c);
  if (text.size() > kMaxShown) out += "...";
  return out;
}

}  // namespace platform
