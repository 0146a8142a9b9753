// A year of prayer times for one place (366 days of 2024), as the
// prayer-times screen and the command line reckon them: London by the
// Muslim World League, and Makkah by Umm al-Qura (whose Isha asks the Hijri
// date). bench/prayer_times_vs_adhan.sh runs it beside the npm package
// adhan doing the same work.
#include <benchmark/benchmark.h>

#include "platform/time_zones.hpp"
#include "times/prayer_times.hpp"

namespace {

void year_of_times(benchmark::State& state, const char* zone_name, times::Place place, times::Method method) {
  platform::ZoneOffset zone = *platform::time_zone(zone_name);
  times::Settings settings;
  settings.method = method;
  long first = times::days_from_civil({2024, 1, 1});
  for (auto _ : state) {
    times::PrayerTimesReckoner reckon(place, settings, zone);
    for (long d = first; d < first + 366; ++d) {
      auto t = reckon(times::civil_from_days(d));
      benchmark::DoNotOptimize(t);
    }
  }
  state.counters["days_per_s"] = benchmark::Counter(double(state.iterations()) * 366, benchmark::Counter::kIsRate);
}

void London(benchmark::State& s) { year_of_times(s, "Europe/London", {51.5074, -0.1278}, times::Method::MuslimWorldLeague); }
void Makkah(benchmark::State& s) { year_of_times(s, "Asia/Riyadh", {21.4225, 39.8262}, times::Method::UmmAlQura); }

}  // namespace

BENCHMARK(London)->Unit(benchmark::kMicrosecond);
BENCHMARK(Makkah)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
