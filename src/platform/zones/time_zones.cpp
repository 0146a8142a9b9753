// The native build's zones: the system's tzdata through Howard Hinnant's
// date library.
#include <date/tz.h>

#include <chrono>
#include <exception>

#include "platform/time_zones.hpp"

namespace platform {

std::optional<ZoneOffset> time_zone(const std::string& name) {
  const date::time_zone* zone = nullptr;
  try {
    zone = date::locate_zone(name);
  } catch (const std::exception&) {
    return std::nullopt;  // no such zone, or no database on the machine
  }
  return ZoneOffset([zone](std::int64_t utc) {
    date::sys_seconds at{std::chrono::seconds(utc)};
    return long(zone->get_info(at).offset.count());
  });
}

std::string local_time_zone_name() {
  try {
    return std::string(date::current_zone()->name());
  } catch (const std::exception&) {
    return "";
  }
}

}  // namespace platform
