/*
 * Tests text for the form of an http or https address, and turns text into short printable ASCII.
 */
#include <cctype>

#include "platform/services.hpp"

namespace platform {

bool is_web_address(const std::string& address) {
  std::string lower;
  for (char c : address.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t scheme = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
  if (scheme == 0 || address.size() <= scheme || address.size() > 2048) return false;
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7F) return false;
  char first = address[scheme];
  return first != '/' && first != '?' && first != '#';
}

std::string printable(const std::string& text) {
  constexpr size_t kMaxShown = 80;
  std::string out;
  // Works byte by byte: a two-byte UTF-8 letter becomes two question marks.
  for (unsigned char c : text.substr(0, kMaxShown)) out += (c < 0x20 || c >= 0x7F) ? '?' : char(c);
  if (text.size() > kMaxShown) out += "...";
  return out;
}

}  // namespace platform
