// Which mixer channel a new sound takes: a free one if there is one, else
// the busy channel with the lowest priority (the oldest among equals),
// provided that priority is not above the new sound's. A sound of higher
// priority than every busy one keeps its channel and the new sound is not
// played.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::sdl {

struct ChannelState {
  bool busy = false;  // playing or paused
  double priority = 0;
  std::uint64_t started = 0;  // order of starting, for ties
};

// The channel to use, or -1 when none gives way.
inline int choose_channel(const std::vector<ChannelState>& channels, double priority) {
  int best = -1;
  for (int i = 0; i < static_cast<int>(channels.size()); ++i) {
    const ChannelState& c = channels[std::size_t(i)];
    if (!c.busy) return i;
    if (c.priority > priority) continue;
    const ChannelState* b = best < 0 ? nullptr : &channels[std::size_t(best)];
    if (!b || c.priority < b->priority || (c.priority == b->priority && c.started < b->started)) best = i;
  }
  return best;
}

}  // namespace platform::sdl
