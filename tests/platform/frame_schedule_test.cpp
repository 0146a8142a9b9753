// The pacing of the window's and the page's frames: frames fall due at
// fixed times from the first, a look at the clock finds none, one or
// several due, late looks do not push later frames back, and a long stall
// starts the schedule afresh.
#include "platform/frame_schedule.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::FrameSchedule;

// The frames found due at each look, the looks `every_ms` apart with the
// given jitter, from 1000 ms on.
std::vector<int> due_at_looks(double fps, double every_ms, std::vector<double> jitter_ms) {
  FrameSchedule s(fps);
  std::vector<int> out;
  for (size_t i = 0; i < jitter_ms.size(); ++i) out.push_back(s.due(1000 + double(i) * every_ms + jitter_ms[i]));
  return out;
}

TEST(FrameSchedule, EachLookRunsTheFramesDueByThen) {
  struct Case {
    const char* what;
    double fps, every_ms;
    std::vector<double> jitter_ms;
    std::vector<int> frames;
  } cases[] = {
      {"a display at the app's rate, with jitter", 60, 1000.0 / 60, {0, 2, -2, 3, -1, 0}, {1, 1, 1, 1, 1, 1}},
      {"a display twice as fast", 60, 1000.0 / 120, {0, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 1, 0}},
      {"a display half as fast", 60, 1000.0 / 30, {0, 0, 0, 0}, {1, 2, 2, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(due_at_looks(c.fps, c.every_ms, c.jitter_ms), c.frames) << c.what;
}

TEST(FrameSchedule, LateLooksDoNotDrift) {
  FrameSchedule s(50);  // 20 ms a frame
  int frames = s.due(0);
  // Every look comes 3 ms after the frame fell due, as an oversleeping
  // timer would leave it; frame 100 is still due 100 periods after the first.
  for (int i = 0; i < 99; ++i) frames += s.due(s.next_ms() + 3);
  EXPECT_EQ(frames, 100);
  EXPECT_EQ(s.next_ms(), 2000);
}

TEST(FrameSchedule, SlowFramesAreRunUntilCaughtUpAndALongStallStartsAfresh) {
  FrameSchedule s(100);  // 10 ms a frame
  EXPECT_EQ(s.due(0), 1);
  EXPECT_EQ(s.due(50), 5) << "a 50 ms frame: the ones due meanwhile follow at once";
  EXPECT_EQ(s.due(5050), 1) << "after a stall, one frame and a fresh start";
  EXPECT_EQ(s.next_ms(), 5060);
}

}  // namespace
