// A long run of seeded random input through every screen, with the app in
// process: it never crashes or ends, holds a bounded number of instances,
// and its resident memory stays flat once it has settled. A failing run
// prints its seed; PRAYER_APP_SOAK_SEED=N runs another.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app_fixture.hpp"
#include "core/screens.hpp"

namespace {

// The most instances the app holds at once, on any screen: the page list
// of rm_QuranPicture with its viewer open holds 52 (its 23 surah items, the
// viewer's 7, 15 of the screen's own, the 2 that outlive their screens,
// and up to 5 pointer markers while the button is held), with a margin.
constexpr size_t kMaxInstances = 56;

constexpr long kFrames = 100'000;
// Memory is measured from here on, once every screen has been seen.
constexpr long kSettledFrame = 10'000;
constexpr long kMemoryGrowthBytes = 2 << 20;
// Each screen gets at least this many frames of the run.
constexpr long kFramesPerScreen = 200;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasured = false;  // the sanitizer keeps freed memory in quarantine
#else
constexpr bool kMemoryIsMeasured = true;
#endif

std::uint32_t soak_seed() {
  const char* s = std::getenv("PRAYER_APP_SOAK_SEED");
  return s && *s ? std::uint32_t(std::strtoul(s, nullptr, 10)) : 20240101u;
}

long resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// Random gestures: taps on what is there, taps and drags anywhere, keys,
// sounds ending, and now and then a jump to any screen, so that the
// screens the drawer and tabs do not reach yet get their share. R is rare
// (it goes back to the splash), and Escape is never pressed on a topic
// screen, where it ends the app.
class Monkey {
 public:
  explicit Monkey(std::uint32_t seed) : rng_(seed) {}

  void gesture(test::AppFixture& app, const std::function<void(int)>& frames) {
    rt::World& w = app.world();
    int roll = below(100);
    if (roll < 40) {
      if (auto centre = some_instance(w)) tap(app, frames, centre->first, centre->second);
    } else if (roll < 58) {
      tap(app, frames, below(480), below(800));
    } else if (roll < 78) {
      drag(app, frames);
    } else if (roll < 86) {
      app.key(rt::Key::Enter);
    } else if (roll < 87) {
      app.key(rt::Key::R);
    } else if (roll < 90) {
      if (!core::is_topic_screen(w.screen())) app.key(rt::Key::Escape);
    } else if (roll < 94) {
      app.audio().finish_playing();
    } else {
      w.go_to(rt::ScreenId(below(screen::count)));
    }
    frames(1 + below(40));
  }

 private:
  int below(int n) { return int(rng_() % std::uint32_t(n)); }

  // The centre of the hit box of a random active instance on the screen
  // (as a finger can reach: the window takes no press outside it).
  std::optional<std::pair<double, double>> some_instance(const rt::World& w) {
    std::vector<platform::Box> boxes;
    auto on_screen = [](const platform::Box& b) {
      double x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
      return x >= 0 && x < 480 && y >= 0 && y < 800;
    };
    for (const auto& inst : w.instances())
      if (inst->active())
        if (auto b = w.hit_box(*inst); b && on_screen(*b)) boxes.push_back(*b);
    if (boxes.empty()) return std::nullopt;
    const platform::Box& b = boxes[size_t(below(int(boxes.size())))];
    return std::pair((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
  }
  void tap(test::AppFixture& app, const std::function<void(int)>& frames, double x, double y) {
    app.down(x, y);
    frames(1);
    app.up();
  }
  void drag(test::AppFixture& app, const std::function<void(int)>& frames) {
    app.down(below(480), below(800));
    frames(1);
    for (int step = below(8); step >= 0; --step) {
      app.move(below(480), below(800));
      frames(1 + below(4));
    }
    if (below(4) != 0) app.up();  // sometimes left held
  }

  std::mt19937 rng_;
};

TEST(Soak, AHundredThousandFramesOfRandomInputThroughEveryScreen) {
  const std::uint32_t seed = soak_seed();
  std::cout << "soak seed " << seed << " (PRAYER_APP_SOAK_SEED=" << seed << " runs it again)" << std::endl;
  SCOPED_TRACE("seed " + std::to_string(seed));

  test::AppFixture app("[app]\n3=1\n");
  rt::World& w = app.world();
  std::vector<long> frames_on(screen::count, 0);
  size_t most_instances = 0;
  long settled_memory = 0, most_memory = 0;
  long frames_run = 0;
  auto frames = [&](int n) {
    for (int i = 0; i < n && frames_run < kFrames && !w.ended(); ++i) {
      app.frames(1);
      ++frames_run;
      ++frames_on[w.screen()];
      most_instances = std::max(most_instances, w.instances().size());
      if (frames_run % 1000 == 0) {
        app.calls().take();  // the headless run's snapshots take them likewise
        if (frames_run == kSettledFrame) settled_memory = resident_bytes();
        if (frames_run >= kSettledFrame) most_memory = std::max(most_memory, resident_bytes());
      }
    }
  };
  Monkey monkey(seed);
  while (frames_run < kFrames && !w.ended()) monkey.gesture(app, frames);

  EXPECT_FALSE(w.ended()) << "the app ended after " << frames_run << " frames";
  EXPECT_LE(most_instances, kMaxInstances);
  for (rt::ScreenId s = 0; s < screen::count; ++s)
    EXPECT_GE(frames_on[s], kFramesPerScreen) << core::kScreenRows[s].name;
  if (kMemoryIsMeasured) {
    EXPECT_LE(most_memory - settled_memory, kMemoryGrowthBytes)
        << "resident memory grew from " << settled_memory << " bytes at frame " << kSettledFrame;
  }
  std::cout << "most instances " << most_instances << ", resident memory " << settled_memory << " bytes at frame "
            << kSettledFrame << ", at most " << most_memory << " after" << std::endl;
}

}  // namespace
