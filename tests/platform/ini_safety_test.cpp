// Saving app.ini safely: a planted link is never followed, temporary files
// left by a killed instance go at the next start, and two instances on one
// folder never tear the file or lose each other's keys.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include "app_runner.hpp"
#include "ini_test_support.hpp"

namespace {

double read_key(platform::FileIniStorage& ini, const std::string& section, const std::string& key) {
  ini.open("app.ini");
  double v = ini.read(section, key, -1);
  ini.close();
  return v;
}

// Someone who can write in the data folder links the old fixed temporary
// name to another file; the app's first open writes the first-open flag.
TEST(IniSafety, PlantedTemporaryLinkIsNeverFollowed) {
  test::TempDir dir;
  dir.write("victim", "precious\n");
  ASSERT_EQ(::symlink(dir.file("victim").c_str(), dir.file("app.ini.tmp").c_str()), 0);
  dir.write("app.ini", "[Theme]\nType=1\n");

  test::Run r = test::run_script("frames 600\n", dir.path);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.read("victim"), "precious\n");
  EXPECT_EQ(dir.read("app.ini"), "[Theme]\nType=1\n\n[app]\n3=1\n");
  EXPECT_EQ(test::temp_files(dir.path), std::vector<std::string>{}) << "the link had a temporary file's name";
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("app.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "settings are private to their user";
}

TEST(IniSafety, LeftoverTemporaryFilesGoAtFirstOpenButNeverWhileAnotherInstanceSaves) {
  test::TempDir dir;
  dir.write("app.ini", "[Theme]\nType=1\n");
  dir.write("victim", "precious\n");
  const std::vector<std::string> leftovers = {"app.ini.tmp", "app.ini.tmp-4242-00ff00ff00ff00ff", "app.ini.tmp-7-ab"};
  dir.write(leftovers[0], "[Theme]\nTy");
  dir.write(leftovers[1], "");
  ASSERT_EQ(::symlink(dir.file("victim").c_str(), dir.file(leftovers[2]).c_str()), 0);
  const std::vector<std::string> others = {"app.ini.bak", "app.ini.tmpfile", "app.ini.tmp-", "other.ini.tmp-1-2"};
  for (const std::string& name : others) dir.write(name, "keep me\n");

  platform::FileIniStorage ini(dir.path);
  {
    // Another instance is saving: its temporary file may be among these.
    test::Fd other(::open(dir.file("app.ini.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_EQ(::flock(other.fd, LOCK_EX), 0);
    EXPECT_EQ(read_key(ini, "Theme", "Type"), 1) << "reading goes on";
    for (const std::string& name : leftovers)
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir.file(name)))) << name;
  }
  // The lock is free: the next open removes them.
  EXPECT_EQ(read_key(ini, "Theme", "Type"), 1);
  for (const std::string& name : leftovers)
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.file(name)))) << name;
  for (const std::string& name : others) EXPECT_EQ(dir.read(name), "keep me\n") << name;
  EXPECT_EQ(dir.read("victim"), "precious\n");
}

// Two instances save app.ini as fast as they can, each its own section
// (a large one, so a save takes a while, and a counter), while this process
// keeps reading the file.
class TwoInstances : public testing::Test {
 protected:
  static constexpr int kCycles = 150, kPadding = 1500;

  // Runs in a child process; exits 1 if the instance ever reads back
  // another value than the one it wrote last.
  [[noreturn]] static void save_storm(const std::string& folder, const std::string& me) {
    platform::FileIniStorage ini(folder);
    bool sees_own = true;
    for (int i = 1; i <= kCycles; ++i) {
      ini.open("app.ini");
      sees_own = sees_own && ini.read(me, "n", 0) == i - 1;
      if (i == 1)
        for (int p = 0; p < kPadding; ++p) ini.write(me, "pad" + std::to_string(p), p);
      ini.write(me, "n", i);
      ini.close();
    }
    // A save that found the other holding the lock was kept for later; the
    // app saves what it kept at its end.
    ini.flush();
    ::_exit(sees_own ? 0 : 1);
  }

  // Every section of a writer is complete: all its padding and its counter.
  static bool complete(const std::string& text) {
    if (!test::is_whole_save(text)) return false;
    auto doc = platform::IniDocument::parse(text);
    for (const auto& s : doc.sections()) {
      if (s.keys.size() != kPadding + 1 || !doc.number(s.name, "n")) return false;
      for (int p = 0; p < kPadding; ++p)
        if (doc.number(s.name, "pad" + std::to_string(p)) != p) return false;
    }
    return true;
  }

  test::TempDir dir;
};

TEST_F(TwoInstances, NeverTearTheFileNorLoseEachOthersKeys) {
  pid_t writers[2];
  const char* names[2] = {"A", "B"};
  for (int w = 0; w < 2; ++w)
    if ((writers[w] = ::fork()) == 0) save_storm(dir.path, names[w]);

  int reads = 0, torn = 0;
  std::string first_torn;
  int running = 2;
  while (running > 0) {
    std::string text = dir.read("app.ini");
    if (!text.empty()) {
      ++reads;
      if (!complete(text) && torn++ == 0) first_torn = text;
    }
    for (pid_t& pid : writers) {
      int status = 0;
      if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer read back a stale value of its own";
        pid = 0;
        --running;
      }
    }
  }
  EXPECT_GT(reads, 0);
  EXPECT_EQ(torn, 0) << torn << " of " << reads << " reads were torn; the first had " << first_torn.size()
                     << " bytes, ending: " << first_torn.substr(first_torn.size() - std::min<size_t>(80, first_torn.size()));
  auto last = platform::IniDocument::parse(dir.read("app.ini"));
  EXPECT_EQ(last.number("A", "n"), kCycles);
  EXPECT_EQ(last.number("B", "n"), kCycles);
  EXPECT_EQ(test::temp_files(dir.path), std::vector<std::string>{});
}

}  // namespace
