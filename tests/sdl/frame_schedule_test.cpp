// The frame loop's pacing: frames fall due at fixed times from the start,
// late wake-ups do not push later frames back, and a long stall starts the
// schedule afresh.
#include "platform/sdl/frame_schedule.hpp"

#include <gtest/gtest.h>

namespace {

using platform::sdl::FrameSchedule;
using Clock = FrameSchedule::Clock;
using std::chrono::milliseconds;

TEST(FrameSchedule, LateWakeUpsDoNotDrift) {
  Clock::time_point start{};
  FrameSchedule s(50, start);  // 20 ms a frame
  Clock::time_point due = s.due();
  // Every frame finishes 3 ms after it fell due, as an oversleeping timer
  // would leave it; frame 100 is still due exactly 100 periods after start.
  for (int i = 0; i < 100; ++i) due = s.frame_done(due + milliseconds(3));
  EXPECT_EQ(due - start, milliseconds(2000));
}

TEST(FrameSchedule, SlowFramesRunBackToBackUntilCaughtUp) {
  Clock::time_point start{};
  FrameSchedule s(100, start);  // 10 ms a frame
  // A 50 ms frame: the next ones are already due, so they follow at once.
  Clock::time_point due = s.frame_done(start + milliseconds(50));
  EXPECT_EQ(due, start + milliseconds(10));
}

TEST(FrameSchedule, LongStallStartsAfresh) {
  Clock::time_point start{};
  FrameSchedule s(60, start);
  Clock::time_point resumed = start + milliseconds(5000);
  EXPECT_EQ(s.frame_done(resumed), resumed);
  // From there on the frames are due one period apart again.
  EXPECT_EQ(s.frame_done(resumed), resumed + s.period());
}

}  // namespace
