// The headless app saving app.ini over and over is killed with SIGKILL at
// random moments: the file always holds one whole version, and temporary
// files a kill leaves behind go at the next start.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "ini_test_support.hpp"
#include "temp_dir.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kRounds = 200;
constexpr milliseconds kLongestStorm{20};  // of edits, after the app's first save
constexpr milliseconds kPatience{10000};   // for the app to start and save once

// The file as this test's "editor" writes it. The app starts on a dark
// version; on a light one it saves its dark theme again at once.
// Padded, so that a save takes long enough for many kills to land in one.
std::string edited(long n, int theme) {
  static const std::string padding = [] {
    std::string p = "[Padding]\n";
    for (int i = 0; i < 4000; ++i) p += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    return p;
  }();
  return "[Theme]\nType=" + std::to_string(theme) + "\n[Edit]\nn=" + std::to_string(n) + "\n" + padding;
}

// An app process that is killed when the test leaves it behind.
struct AppProcess {
  pid_t pid;
  ~AppProcess() {
    if (pid > 0) kill();
  }
  // Whether the kill ended it (rather than it having ended by itself).
  bool kill() {
    ::kill(pid, SIGKILL);
    int signal = 0;
    test::wait_for(pid, &signal);
    pid = 0;
    return signal == SIGKILL;
  }
};

unsigned seed_for_this_run() {
  if (const char* s = std::getenv("PRAYER_INI_KILL_SEED")) return static_cast<unsigned>(std::strtoul(s, nullptr, 10));
  return std::random_device{}();
}

class KilledWhileSaving : public testing::Test {
 protected:
  std::string path() const { return dir.file("app.ini"); }

  // An app started on the editor's version `first` (dark), which saves again
  // after each later edit.
  AppProcess start() {
    test::edit_file(path(), edited(first = ++n, 1));
    return {test::start_app({"--headless", "--script", io.file("script"), "--trace", "/dev/null", "--data-dir",
                             dir.path, "--max-frames", "100000000"},
                            io.path)};
  }

  // Edits the file and waits a little for the app to save over the edit.
  bool edit_and_see_a_save() {
    std::string mine = edited(++n, 0);
    test::edit_file(path(), mine);
    for (auto until = Clock::now() + milliseconds(2); Clock::now() < until;)
      if (dir.read("app.ini") != mine) return true;
    return false;
  }

  // One whole version: an edit of this round not yet saved over, or the
  // app's save of one.
  testing::AssertionResult whole_version(const std::string& text) const {
    auto doc = platform::IniDocument::parse(text);
    auto edit = doc.number("Edit", "n");
    if (!edit || *edit < first || *edit > n)
      return testing::AssertionFailure() << "no edit of this round in " << text.size() << " bytes: \"" << text << "\"";
    long k = static_cast<long>(*edit);
    if (text == edited(k, k == first ? 1 : 0)) return testing::AssertionSuccess();
    if (test::is_whole_save(text) && doc.number("Theme", "Type") == 1) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "torn: \"" << text << "\"";
  }

  test::TempDir dir, io;
  long n = 0, first = 0;
};

TEST_F(KilledWhileSaving, FileHoldsOneWholeVersionAndLeftoversGoAtTheNextStart) {
  unsigned seed = seed_for_this_run();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (PRAYER_INI_KILL_SEED=" + std::to_string(seed) + " repeats it)");
  std::mt19937 random(seed);
  std::string storm;
  for (int i = 0; i < 100; ++i) storm += "frames 1000000\n";  // far longer than a round
  io.write("script", storm);

  int kills_mid_save = 0;
  for (int round = 0; round < kRounds && !HasFailure(); ++round) {
    AppProcess app = start();
    ASSERT_GT(app.pid, 0);
    // Its first save (the first-open flag) shows that it has read the dark
    // theme, and that it has opened the file and so removed what the
    // previous kill left.
    auto give_up = Clock::now() + kPatience;
    while (dir.read("app.ini") == edited(first, 1)) {
      ASSERT_LT(Clock::now(), give_up) << "the app never saved";
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // The edits go on in their own thread, so the kill lands at any point
    // of the app's cycle.
    auto kill_at = Clock::now() + milliseconds(std::uniform_int_distribution<int>(0, kLongestStorm.count())(random));
    std::atomic<bool> stop{false};
    std::thread editor([&] {
      while (!stop) edit_and_see_a_save();
    });
    std::this_thread::sleep_until(kill_at);
    pid_t pid = app.pid;
    EXPECT_TRUE(app.kill()) << "round " << round << ": the app had ended before the kill";
    stop = true;
    editor.join();

    EXPECT_TRUE(whole_version(dir.read("app.ini"))) << "round " << round;
    for (const std::string& name : test::temp_files(dir.path))
      EXPECT_NE(name.find("-" + std::to_string(pid) + "-"), std::string::npos)
          << "round " << round << ": " << name << " is older than this run";
    kills_mid_save += !test::temp_files(dir.path).empty();
  }
  std::cout << "killed " << kRounds << " times, " << kills_mid_save << " during a save\n";

  // A last start that needs no save still removes the last kill's leftovers.
  test::edit_file(path(), "[Theme]\nType=1\n\n[app]\n3=1\n");
  io.write("short", "frames 5\n");
  pid_t last = test::start_app(
      {"--headless", "--script", io.file("short"), "--trace", "/dev/null", "--data-dir", dir.path}, io.path);
  EXPECT_EQ(test::wait_for(last), 0);
  EXPECT_EQ(test::temp_files(dir.path), std::vector<std::string>{});
  EXPECT_EQ(dir.read("app.ini"), "[Theme]\nType=1\n\n[app]\n3=1\n");
}

}  // namespace
