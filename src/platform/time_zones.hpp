// Time zones by their IANA names ("Asia/Riyadh"): the system's zone
// database in the native build, the browser's own in the page.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// A zone's offset from UTC in seconds at an instant (seconds since
// 1970-01-01 0h UTC).
using ZoneOffset = std::function<long(std::int64_t)>;

// The zone of that name, or nothing when the database has none.
std::optional<ZoneOffset> time_zone(const std::string& name);

// The name of the zone the machine is set to, or "" when it cannot be told.
std::string local_time_zone_name();

}  // namespace platform
