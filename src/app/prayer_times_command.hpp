// prayer-app --prayer-times: a place's prayer times, Hijri dates and qibla
// on the command line, as a table a person reads or as JSON.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

inline constexpr const char* kPrayerTimesUsage =
    "       prayer-app --prayer-times --latitude DEG --longitude DEG --timezone ZONE\n"
    "                  [--date YYYY-MM-DD] [--days N] [--method NAME] [--madhab Shafi|Hanafi]\n"
    "                  [--high-latitude-rule RULE] [--hijri-correction DAYS] [--json]\n";

bool is_prayer_times_command(const std::vector<std::string>& args);

// Prints the times; 0 when done, 2 for a bad command line (said with what
// is allowed).
int run_prayer_times_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
