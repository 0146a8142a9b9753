// Where the program finds its data and its configuration: the file at the
// top of a build folder that names them, the folder beside bin/ when there
// is none, the user's own configuration before the example, and the
// variables and options that come before both. Each case runs a copy of the
// program in a folder of its own laid out like a build folder
// (<root>/build/src/prayer-app).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app_runner.hpp"

namespace {

namespace fs = std::filesystem;

const std::string kSource = PRAYER_APP_SOURCE_DIR;
const std::string kGenerated = PRAYER_APP_GENERATED_DIR;
constexpr const char* kBuildTreeFile = "prayer-app-build-tree.txt";

class DataLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.file("build/src"));
    fs::copy_file(PRAYER_APP_EXE, program());
    fs::create_directories(dir.file("home"));
    dir.write("example.toml", "frame_rate = 45\n");
    write_build_tree_file(std::string("build/") + kBuildTreeFile, dir.file("example.toml"));
  }

  std::string program() const { return dir.file("build/src/prayer-app"); }

  // The file CMake writes, naming the real assets and artwork and the
  // given example configuration.
  void write_build_tree_file(const std::string& at, const std::string& config) const {
    dir.write(at,
              "# names the data\nassets=" + kSource + "/assets\ngenerated=" + kGenerated + "\nconfig=" + config + "\n");
  }

  // A file at `at` under the test's folder, with the folders it needs.
  void put(const std::string& at, const std::string& text) const {
    fs::create_directories(fs::path(dir.file(at)).parent_path());
    dir.write(at, text);
  }
  void write_config(const std::string& at, int fps) const { put(at, "frame_rate = " + std::to_string(fps) + "\n"); }

  // A headless run of one frame. Only `env` says where the configuration
  // and the data are: the variables of the test's own run are cleared, and
  // HOME is the test's empty home folder unless `env` names another.
  test::Run run(const std::string& env = "", std::vector<std::string> extra = {}) const {
    test::TempDir io;
    io.write("script", "frames 1\n");
    std::string cmd = "env -u PRAYER_APP_CONFIG -u PRAYER_APP_ASSETS -u PRAYER_APP_GENERATED -u XDG_CONFIG_HOME HOME=" +
                      test::quoted(dir.file("home")) + " " + env + " " + test::quoted(program());
    std::vector<std::string> args = {"--headless",     "--script",   io.file("script"), "--trace",
                                     io.file("trace"), "--data-dir", dir.file("data")};
    args.insert(args.end(), extra.begin(), extra.end());
    for (const std::string& a : args) cmd += " " + test::quoted(a);
    cmd += " >/dev/null 2>" + test::quoted(io.file("err"));
    test::Run r;
    int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = io.read("err");
    r.trace = test::Json::parse(io.read("trace"), nullptr, false);
    return r;
  }

  test::TempDir dir;
};

TEST_F(DataLookup, TheBuildFolderFileNamesTheDataBesideTheProgramOrOneFolderUp) {
  test::Run up = run();
  ASSERT_EQ(up.status, 0) << up.err;
  EXPECT_EQ(up.trace["fps"], 45) << "the example configuration the file names";

  fs::remove(dir.file(std::string("build/") + kBuildTreeFile));
  write_build_tree_file(std::string("build/src/") + kBuildTreeFile, dir.file("example.toml"));
  test::Run beside = run();
  ASSERT_EQ(beside.status, 0) << beside.err;
  EXPECT_EQ(beside.trace["fps"], 45);
}

TEST_F(DataLookup, WithoutAUsableBuildFolderFileTheDataIsLookedForBesideBin) {
  const std::string file = dir.file(std::string("build/") + kBuildTreeFile);
  const std::string installed_manifest = dir.file("build/share/prayer-app/art.toml");
  struct Case {
    std::string what;
    std::function<void()> make;
  } cases[] = {
      {"no file", [&] { fs::remove(file); }},
      {"no config entry",
       [&] { dir.write(std::string("build/") + kBuildTreeFile, "assets=" + kSource + "/assets\ngenerated=/x\n"); }},
      {"bytes that are not text",
       [&] { dir.write(std::string("build/") + kBuildTreeFile, std::string("\0\xff=\n\x80", 5)); }},
      {"a folder in its place",
       [&] {
         fs::remove(file);
         fs::create_directories(file);
       }},
  };
  for (const Case& c : cases) {
    c.make();
    test::Run r = run();
    EXPECT_EQ(r.status, 2) << c.what;
    EXPECT_NE(r.err.find(installed_manifest + ": cannot be read"), std::string::npos) << c.what << ": " << r.err;
  }
  // Laid out as an install, the same program runs.
  fs::create_directories(dir.file("build/share/prayer-app"));
  fs::copy(kSource + "/assets/art.toml", installed_manifest);
  fs::copy(kSource + "/assets/layouts", dir.file("build/share/prayer-app/layouts"));
  dir.write("build/share/prayer-app/prayer-app.toml", "frame_rate = 50\n");
  test::Run installed = run();
  ASSERT_EQ(installed.status, 0) << installed.err;
  EXPECT_EQ(installed.trace["fps"], 50) << "the example configuration beside the installed data";
}

TEST_F(DataLookup, TheUsersConfigurationIsReadBeforeTheExample) {
  write_config("home/.config/prayer-app/prayer-app.toml", 20);
  EXPECT_EQ(run().trace["fps"], 20) << "~/.config/prayer-app/prayer-app.toml";

  write_config("xdg/prayer-app/prayer-app.toml", 30);
  EXPECT_EQ(run("XDG_CONFIG_HOME=" + test::quoted(dir.file("xdg"))).trace["fps"], 30) << "$XDG_CONFIG_HOME first";
  EXPECT_EQ(run("XDG_CONFIG_HOME=xdg").trace["fps"], 20) << "a relative $XDG_CONFIG_HOME is ignored";
  EXPECT_EQ(run("XDG_CONFIG_HOME=" + test::quoted(dir.file("empty"))).trace["fps"], 45)
      << "$XDG_CONFIG_HOME without the file gives the example, not ~/.config's";
  EXPECT_EQ(run("HOME=").trace["fps"], 45) << "no home folder: the example";
}

TEST_F(DataLookup, VariablesAndOptionsComeBeforeTheUsersConfigurationAndTheBuildFolder) {
  write_config("home/.config/prayer-app/prayer-app.toml", 20);
  write_config("chosen.toml", 25);
  write_config("given.toml", 15);
  const std::string chosen = "PRAYER_APP_CONFIG=" + test::quoted(dir.file("chosen.toml"));
  EXPECT_EQ(run(chosen).trace["fps"], 25);
  EXPECT_EQ(run(chosen, {"--config", dir.file("given.toml")}).trace["fps"], 15);

  test::Run assets = run("PRAYER_APP_ASSETS=" + test::quoted(dir.file("elsewhere")));
  EXPECT_EQ(assets.status, 2);
  EXPECT_NE(assets.err.find(dir.file("elsewhere/art.toml")), std::string::npos) << assets.err;
}

TEST_F(DataLookup, AUsersConfigurationThatCannotBeUsedStopsTheAppNamingIt) {
  const std::string user = dir.file("home/.config/prayer-app/prayer-app.toml");
  put("home/.config/prayer-app/prayer-app.toml", "frame_rate = 30\nframe_rat = 3\n");
  test::Run bad = run();
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find(user + ":2: unknown setting frame_rat"), std::string::npos) << bad.err;

  fs::remove(user);
  fs::create_directories(user);
  test::Run folder = run();
  EXPECT_EQ(folder.status, 2);
  EXPECT_NE(folder.err.find(user + ":0: cannot be read"), std::string::npos) << folder.err;
}

}  // namespace
