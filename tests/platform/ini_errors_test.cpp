// Saving app.ini fails: the failure is said once (standard error and the
// storage's reporter), the run goes on with the values it wrote, and the
// file on disk is left as it is.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "app_runner.hpp"
#include "ini_test_support.hpp"

namespace {

namespace fs = std::filesystem;

double read_key(platform::FileIniStorage& ini, const char* section, const char* key) {
  ini.open("app.ini");
  double v = ini.read(section, key, -1);
  ini.close();
  return v;
}

void write_key(platform::FileIniStorage& ini, const char* section, const char* key, double value) {
  ini.open("app.ini");
  ini.write(section, key, value);
  ini.close();
}

// A storage whose reports are kept, with standard error captured.
struct Reported {
  platform::FileIniStorage ini;
  std::vector<std::string> messages;
  bool capturing = true;
  explicit Reported(const std::string& folder) : ini(folder) {
    ini.on_write_error([this](const std::string& m) { messages.push_back(m); });
    testing::internal::CaptureStderr();
  }
  ~Reported() {
    if (capturing) standard_error();
  }
  std::string standard_error() {
    capturing = false;
    return testing::internal::GetCapturedStderr();
  }
};

TEST(IniErrors, AFailedSaveIsSaidOnceAndReadsKeepWhatWasWritten) {
  struct Case {
    const char* what;
    std::function<void(const test::TempDir&)> make;
    std::string folder;  // under the test's folder
    const char* why;
  } cases[] = {
      {"app.ini is a folder", [](auto& d) { fs::create_directory(d.file("app.ini")); }, "", "it is a folder"},
      {"the data folder is missing", [](auto&) {}, "/missing", "No such file or directory"},
      {"larger than the storage reads",
       [](auto& d) {
         d.write("app.ini", "[Theme]\nType=1\n");
         fs::resize_file(d.file("app.ini"), platform::IniDocument::kMaxBytes + 1);  // sparse: costs no disk
       },
       "", "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    c.make(dir);
    Reported r(dir.path + c.folder);
    for (int frame = 0; frame < 60; ++frame) {  // as the controller does on every frame
      write_key(r.ini, "Theme", "Type", 1);
      write_key(r.ini, "app", "3", 1);
    }
    write_key(r.ini, "Sound", "AudioIndex", 3);  // a change: saving is tried again, and fails again
    std::string err = r.standard_error();

    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_NE(r.messages[0].find(dir.path + c.folder + "/app.ini"), std::string::npos) << r.messages[0];
    EXPECT_NE(r.messages[0].find(c.why), std::string::npos) << r.messages[0];
    EXPECT_EQ(err, "prayer-app: " + r.messages[0] + "\n");
    EXPECT_EQ(read_key(r.ini, "Theme", "Type"), 1);
    EXPECT_EQ(read_key(r.ini, "app", "3"), 1);
    EXPECT_EQ(read_key(r.ini, "Sound", "AudioIndex"), 3);
    EXPECT_EQ(r.ini.disk_writes(), 0);
  }
}

TEST(IniErrors, LargeFileIsNeverReplaced) {
  test::TempDir dir;
  dir.write("app.ini", "[Theme]\nType=1\n");
  fs::resize_file(dir.file("app.ini"), platform::IniDocument::kMaxBytes + 1);
  Reported r(dir.path);
  write_key(r.ini, "app", "3", 1);
  EXPECT_EQ(fs::file_size(dir.file("app.ini")), platform::IniDocument::kMaxBytes + 1);
  std::ifstream in(dir.file("app.ini"), std::ios::binary);
  std::string head(15, '\0');
  in.read(head.data(), 15);
  EXPECT_EQ(head, "[Theme]\nType=1\n");
}

TEST(IniErrors, ASaveThatWorksAgainKeepsTheRunsValuesAndTheNextFailureIsSaidAgain) {
  test::TempDir dir;
  fs::create_directory(dir.file("app.ini"));
  Reported r(dir.path);
  write_key(r.ini, "Theme", "Type", 1);
  write_key(r.ini, "app", "3", 1);

  fs::remove(dir.file("app.ini"));
  write_key(r.ini, "Sound", "AudioIndex", 2);
  EXPECT_EQ(dir.read("app.ini"), "[Theme]\nType=1\n\n[app]\n3=1\n\n[Sound]\nAudioIndex=2\n");

  fs::remove(dir.file("app.ini"));
  fs::create_directory(dir.file("app.ini"));
  write_key(r.ini, "Sound", "AudioIndex", 4);
  r.standard_error();
  ASSERT_EQ(r.messages.size(), 2u);
  EXPECT_EQ(r.messages[0], r.messages[1]);
  EXPECT_EQ(read_key(r.ini, "Sound", "AudioIndex"), 4);
}

// An instance stopped in the middle of a save keeps the lock: this one
// keeps its change instead of waiting, and saves it once the lock is free.
TEST(IniErrors, ALockHeldTooLongFailsTheSaveButNotTheRun) {
  test::TempDir dir;
  dir.write("app.ini", "[Theme]\nType=1\n");
  Reported r(dir.path);
  {
    test::Fd other(::open(dir.file("app.ini.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_EQ(::flock(other.fd, LOCK_EX), 0);
    write_key(r.ini, "app", "3", 1);
    EXPECT_EQ(read_key(r.ini, "app", "3"), 1);
  }
  write_key(r.ini, "Sound", "AudioIndex", 2);
  r.standard_error();
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_NE(r.messages[0].find("another instance keeps app.ini.lock locked"), std::string::npos) << r.messages[0];
  EXPECT_EQ(dir.read("app.ini"), "[Theme]\nType=1\n\n[app]\n3=1\n\n[Sound]\nAudioIndex=2\n");
}

// The file store as the settings cycle uses it, each save's leave to wait
// for the lock noted.
struct WatchedStore : platform::TextStore {
  platform::FileStore files;
  std::vector<bool> waits;
  explicit WatchedStore(const std::string& folder) : files(folder) {}
  bool may_hold(const std::string& n) const override { return files.may_hold(n); }
  std::string where(const std::string& n) const override { return files.where(n); }
  std::optional<platform::FileStamp> stamp(const std::string& n) const override { return files.stamp(n); }
  platform::StoredText read(const std::string& n) const override { return files.read(n); }
  Replaced replace(const std::string& n, bool may_wait,
                   const std::function<std::string(const platform::StoredText&)>& merge) override {
    waits.push_back(may_wait);
    return files.replace(n, may_wait, merge);
  }
};

// A frame never waits for a lock another run holds: the change is kept and
// saved at a later frame, once the lock is free; only the end of the run
// waits a moment.
TEST(IniErrors, ALockHeldByAnotherRunHoldsUpNoFrame) {
  test::TempDir dir;
  dir.write("app.ini", "[Theme]\nType=1\n");
  WatchedStore store(dir.path);
  platform::StoredIni ini(store);
  testing::internal::CaptureStderr();
  auto write = [&](double v) {
    ini.open("app.ini");
    ini.write("Timer", "timeStarting", v);
    ini.close();
  };
  {
    test::Fd other(::open(dir.file("app.ini.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_EQ(::flock(other.fd, LOCK_EX), 0);
    for (double v : {2, 4, 6}) write(v);
    ini.save_due();
    EXPECT_EQ(dir.read("app.ini"), "[Theme]\nType=1\n") << "nothing saved while the lock is held";
    ini.open("app.ini");
    EXPECT_EQ(ini.read("Timer", "timeStarting", -1), 6) << "the run reads what it wrote";
    ini.close();
  }
  ini.save_due();
  EXPECT_EQ(dir.read("app.ini"), "[Theme]\nType=1\n\n[Timer]\ntimeStarting=6\n") << "saved once the lock was free";
  EXPECT_EQ(store.waits, std::vector<bool>(store.waits.size(), false)) << "no save in a frame waited";
  write(8);
  ini.flush();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("another instance keeps app.ini.lock locked"), std::string::npos) << said;
}

// A second app stopped (SIGSTOP) while it holds the lock: a headless run
// whose every frame changes a setting (a recitation's counter) still runs
// its frames at once. It is bounded, so that a run that waits at each save
// (half a second each) fails instead of taking minutes.
TEST(IniErrors, AStoppedSecondAppHoldingTheLockDoesNotSlowARun) {
  test::TempDir data;
  data.write("app.ini", "[app]\n3=1\n");
  pid_t holder = ::fork();
  if (holder == 0) {
    int fd = ::open(data.file("app.ini.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
    ::raise(SIGSTOP);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, WUNTRACED), holder);
  ASSERT_TRUE(WIFSTOPPED(status));
  test::Run r = test::run_script(
      "frames 55\ntap-on Button_List\nframes 40\ntap-on Button_Quran\nframes 2\ntap-on Button_Play\nframes 200\ndump\n",
      data.path, {}, "timeout 30");
  ::kill(holder, SIGKILL);
  ::waitpid(holder, &status, 0);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find("another instance keeps app.ini.lock locked"), std::string::npos) << r.err;
  EXPECT_GT(r.trace["dumps"][0]["instances"].size(), 0u);
}

// ------------------------------------------------------------ unprivileged

// The permission cases: the headless app runs as an unprivileged user (the
// tests often run as root, whom permissions do not stop). That user may not
// be able to reach the checkout (a clone in root's home), so it runs a copy
// of the program and of the data it reads, in a folder of its own.
class Unprivileged : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    app_copy = new test::TempDir;
    const std::string& to = app_copy->path;
    fs::copy_file(PRAYER_APP_EXE, to + "/prayer-app");
    fs::copy(std::string(PRAYER_APP_SOURCE_DIR) + "/assets", to + "/assets", fs::copy_options::recursive);
    fs::copy(PRAYER_APP_GENERATED_DIR, to + "/generated", fs::copy_options::recursive);
    fs::copy_file(std::string(PRAYER_APP_SOURCE_DIR) + "/config/prayer-app.toml", to + "/prayer-app.toml");
    fs::permissions(to, fs::perms(0755));
  }
  static void TearDownTestSuite() {
    delete app_copy;
    app_copy = nullptr;
  }

  void SetUp() override {
    if (::geteuid() != 0) {
      uid = ::geteuid(), gid = ::getegid();  // already unprivileged
      return;
    }
    if (std::system("setpriv --reuid=65534 --regid=65534 --clear-groups true >/dev/null 2>&1") == 0) {
      as_user = "setpriv --reuid=65534 --regid=65534 --clear-groups";
      uid = gid = 65534;
    } else if (const passwd* nobody = ::getpwnam("nobody");
               nobody && std::system("runuser -u nobody -- true >/dev/null 2>&1") == 0) {
      as_user = "runuser -u nobody --";
      uid = nobody->pw_uid, gid = nobody->pw_gid;
    } else {
      GTEST_SKIP() << "running as root with neither setpriv nor runuser: no unprivileged user for the permission cases";
    }
    fs::permissions(dir.path, fs::perms(0711));  // the user may pass through to its folder
  }

  // The user's data folder (its own), holding app.ini (also its own).
  std::string data_folder(const std::string& ini_text) {
    std::string data = dir.file("data");
    fs::create_directory(data);
    std::ofstream(data + "/app.ini", std::ios::binary) << ini_text;
    for (const std::string& p : {data, data + "/app.ini"})
      if (::chown(p.c_str(), uid, gid) != 0) ADD_FAILURE() << "cannot give " << p << " to the user";
    return data;
  }

  test::Run run(const std::string& script, const std::string& data) {
    const std::string& app = app_copy->path;
    std::string env = as_user + " env PRAYER_APP_ASSETS=" + test::quoted(app + "/assets") +
                      " PRAYER_APP_GENERATED=" + test::quoted(app + "/generated") +
                      " PRAYER_APP_CONFIG=" + test::quoted(app + "/prayer-app.toml");
    test::Run r = test::run_program(app + "/prayer-app", {"--headless", "--script", "-", "--data-dir", data}, script, env);
    r.trace = test::Json::parse(r.out, nullptr, false);
    return r;
  }

  static inline test::TempDir* app_copy = nullptr;  // the program and its data, for every case
  test::TempDir dir;
  std::string as_user;
  uid_t uid = 0;
  gid_t gid = 0;
};

// The first open saves the first-open flag, which fails. After a restart the
// app still knows it was opened before: the short start screen, so the menu
// is back within 100 frames.
TEST_F(Unprivileged, AFailedSaveIsSaidOnceAndTheRunKeepsItsValues) {
  struct Case {
    const char* what;
    fs::perms folder, file;
    const char* why;
    double theme;  // as read at start
  } cases[] = {
      {"read-only folder", fs::perms(0555), fs::perms(0644), "Permission denied", 1},
      {"read-only file", fs::perms(0755), fs::perms(0444), "the file is read-only", 1},
      {"unreadable file", fs::perms(0755), fs::perms(0000), "it cannot be read (Permission denied)", 0},
  };
  const std::string stored = "[Theme]\nType=1\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string data = data_folder(stored);
    fs::permissions(data + "/app.ini", c.file);
    fs::permissions(data, c.folder);

    test::Run r = run("frames 600\ndump before\nkey R\nframes 100\ndump after\n", data);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(data + "/app.ini: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    EXPECT_EQ(test::dump(r, "before")["globals"]["Theme"], c.theme);
    EXPECT_EQ(test::dump(r, "after")["screen"], "rm_menu_1_Difinition") << "the first-open flag was forgotten";
    EXPECT_EQ(test::dump(r, "after")["globals"]["Theme"], c.theme);

    fs::permissions(data, fs::perms(0755));
    EXPECT_EQ(test::temp_files(data), std::vector<std::string>{});
    EXPECT_EQ(fs::status(data + "/app.ini").permissions(), c.file);
    fs::permissions(data + "/app.ini", fs::perms(0644));  // so that this test may read it, whoever runs it
    EXPECT_EQ(dir.read("data/app.ini"), stored) << "the file is left as it is";
    fs::remove_all(data);
  }
}

}  // namespace
