// Which channel a new sound takes, in the window's mixer and the page's
// sound alike: a free one if there is one, else
// the busy channel with the lowest priority (the oldest among equals),
// provided that priority is not above the new sound's. A sound of higher
// priority than every busy one keeps its channel and the new sound is not
// played.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct ChannelState {
  bool busy = false;  // playing or paused
  double priority = 0;
  std::uint64_t started = 0;  // order of starting, for ties
};

// The channel to use, or -1 when none gives way; `state_of(i)` gives the
// i-th channel's state.
template <class StateOf>
int choose_channel(int count, double priority, StateOf state_of) {
  int best = -1;
  ChannelState b;
  for (int i = 0; i < count; ++i) {
    ChannelState c = state_of(i);
    if (!c.busy) return i;
    if (c.priority > priority) continue;
    if (best < 0 || c.priority < b.priority || (c.priority == b.priority && c.started < b.started)) {
      best = i;
      b = c;
    }
  }
  return best;
}

inline int choose_channel(const std::vector<ChannelState>& channels, double priority) {
  return choose_channel(int(channels.size()), priority, [&](int i) { return channels[std::size_t(i)]; });
}

}  // namespace platform
