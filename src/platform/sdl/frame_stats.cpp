/*
 * Adds up frames run and work time, once per screen and once more in a total that leaves out the
 * first frame and the first turn, and writes both out in print(). Unless the environment variable
 * is set, the counting methods return at once. The time of the first present is stored either way,
 * and later presents leave it as it is.
 */
#include "platform/sdl/frame_stats.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform::sdl {

FrameStats::FrameStats() : on_(std::getenv("PRAYER_APP_FRAME_STATS") != nullptr) {}

namespace {

long long unix_ns_now() {
  auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
}

}  // namespace

void FrameStats::frame_presented() {
  if (first_present_unix_ns_ == 0) first_present_unix_ns_ = unix_ns_now();
}

void FrameStats::frame_run(const std::string& screen) {
  if (!on_) return;
  ++screens_[screen].frames;
  if (first_run_) ++after_first_.frames;
  first_run_ = true;
}

void FrameStats::work(const std::string& screen, Clock::duration work) {
  if (!on_) return;
  double ms = std::chrono::duration<double, std::milli>(work).count();
  screens_[screen].add(ms);
  // The first turn still counts for its screen and is kept out of this total alone.
  if (first_seen_) after_first_.add(ms);
  first_seen_ = true;
}

void FrameStats::PerScreen::add(double ms) {
  total_ms += ms;
  max_ms = std::max(max_ms, ms);
}

// The mean divides the turns' time by frames run, not by turns: turns of 5 and 7 ms over 3 frames
// give 4.000, with a maximum of 7.000. Skipping a count of zero also avoids a division by zero.
void FrameStats::print() const {
  if (!on_) return;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::fprintf(stderr, "frame-stats: first_present_unix_ns=%lld peak_rss_kib=%ld\n", first_present_unix_ns_,
               usage.ru_maxrss);
  for (const auto& [name, s] : screens_)
    if (s.frames) std::fprintf(stderr, "frame-stats: screen=%s frames=%ld mean_ms=%.3f max_ms=%.3f\n", name.c_str(), s.frames,
                 s.total_ms / double(s.frames), s.max_ms);
  if (after_first_.frames)
    std::fprintf(stderr, "frame-stats: after_first frames=%ld mean_ms=%.3f max_ms=%.3f\n", after_first_.frames,
                 after_first_.total_ms / double(after_first_.frames), after_first_.max_ms);
}

}  // namespace platform::sdl
