// The page's zones: the browser's own zone data (Intl), through browser.js.
#include <cmath>
#include <string>

#include "platform/time_zones.hpp"
#include "platform/web/browser_calls.hpp"

namespace platform {

std::optional<ZoneOffset> time_zone(const std::string& name) {
  if (name.empty() || std::isnan(web_zone_offset(name.c_str(), 0))) return std::nullopt;
  return ZoneOffset([name](std::int64_t utc) { return long(web_zone_offset(name.c_str(), double(utc))); });
}

std::string local_time_zone_name() {
  char buffer[128];
  int length = web_local_zone(buffer, sizeof buffer);
  return length > 0 && length < int(sizeof buffer) ? std::string(buffer, size_t(length)) : "";
}

}  // namespace platform
