// Which channel a new sound takes when it starts.
#include "platform/voice_choice.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ChannelState;
using platform::choose_channel;

// A single table drives choose_channel, which returns the index of the channel to use or -1 for
// none. A channel is given as taken or not, its priority and its starting order, where the smaller
// number is older: of three at priority 5 started at 9, 4 and 6, index 1 gives way, and it does so
// to a new sound of equal priority.
TEST(VoiceChoice, LowerPriorityGivesWay) {
  struct Case {
    std::string name;
    std::vector<ChannelState> channels;
    double priority;
    int expected;
  } cases[] = {
      {"a free channel is taken first", {{true, 1, 1}, {false, 0, 0}, {true, 1, 2}}, 17, 1},
      {"the lowest priority gives way", {{true, 17, 1}, {true, 3, 2}, {true, 9, 3}}, 10, 1},
      {"the oldest of equals gives way", {{true, 5, 9}, {true, 5, 4}, {true, 5, 6}}, 5, 1},
      {"nothing gives way to a lower priority", {{true, 17, 1}, {true, 17, 2}}, 3, -1},
      {"no channels at all", {}, 17, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(choose_channel(c.channels, c.priority), c.expected) << c.name;
}

}  // namespace
