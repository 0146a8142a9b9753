// Files planted or damaged in the data folder and archives made to harm:
// a pack.toml whose key would overflow the TOML reader's stack, named pipes
// in place of the settings lock and the configuration, a stamp that cannot
// be written, a content folder that is a link, and control characters in an
// entry's name. None stops the app, freezes it, writes outside the data
// folder or says an install failed after it changed the content.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "pack_runner.hpp"

namespace {

namespace fs = std::filesystem;
using test::Form;

// A later open: the short splash, the first topic screen within 60 frames.
constexpr const char* kLaterOpen = "[app]\n3=1\n";
// Every run is bounded, so that a freeze fails the test instead of hanging it.
const std::string kBounded = "timeout 60";

std::string deep_key() {
  std::string key = "a";
  for (int i = 0; i < 31000; ++i) key += ".a";
  return key + " = 1\n";
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(HostileFiles, APackWhoseKeyWouldOverflowTheReaderIsLeftOutAndRefused) {
  test::PackRun run;
  ASSERT_EQ(run.install(run.archive("good", Form::tar_gz, test::recitation_pack().entries())).status, 0);
  fs::create_directories(run.content() + "/deep");
  run.dir.write("data/content/deep/pack.toml", "name = \"deep\"\n" + deep_key());
  run.dir.write("data/app.ini", kLaterOpen);

  test::Run app = test::run_script("frames 60\ndump\n", run.data(), {}, kBounded);
  EXPECT_EQ(app.status, 0) << app.err;
  EXPECT_EQ(count(app.err, "prayer-app: left out the content pack " + run.content() +
                               "/deep: pack.toml: line 2: a dotted key of more than 32 parts\n"),
            1u)
      << app.err;
  EXPECT_EQ(app.trace["dumps"][0]["screen"], "rm_menu_1_Difinition");

  test::Run listed = run.list();
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_NE(listed.out.find("test-reciter 1.0"), std::string::npos) << listed.out;
  EXPECT_NE(listed.err.find("not a whole pack: " + run.content() + "/deep"), std::string::npos) << listed.err;

  auto before = test::tree(run.dir.path);
  test::TestPack deep = test::recitation_pack();
  std::vector<test::Entry> entries = deep.entries();
  entries[0].data = "name = \"deep\"\n" + deep_key();
  std::string archive = run.archive("deep", Form::tar_gz, entries);
  before = test::tree(run.dir.path);
  test::Run in = run.install(archive);
  EXPECT_EQ(in.status, 1);
  EXPECT_NE(in.err.find("refused: pack.toml: line 2: a dotted key of more than 32 parts"), std::string::npos) << in.err;
  EXPECT_EQ(test::tree(run.dir.path), before) << "no staging folder left behind";

  run.dir.write("deep.toml", deep_key());
  test::Run config = test::run_script("frames 1\n", run.data(), {"--config", run.dir.file("deep.toml")}, kBounded);
  EXPECT_EQ(config.status, 2);
  EXPECT_NE(config.err.find("deep.toml:1: a dotted key of more than 32 parts"), std::string::npos) << config.err;
}

TEST(HostileFiles, NamedPipesPlantedForTheLockOrTheConfigurationFreezeNothing) {
  test::TempDir data;
  ASSERT_EQ(::mkfifo(data.file("app.ini.lock").c_str(), 0600), 0);
  // A first open saves the first-open flag when its splash ends.
  test::Run r = test::run_script("frames 600\ndump\n", data.path, {}, kBounded);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(count(r.err, "app.ini.lock is not a regular file"), 1u) << r.err;
  EXPECT_EQ(r.trace["dumps"][0]["frame"], 600);

  test::TempDir other;
  ASSERT_EQ(::mkfifo(other.file("config.toml").c_str(), 0600), 0);
  test::Run config = test::run_script("frames 1\n", other.path, {"--config", other.file("config.toml")}, kBounded);
  EXPECT_EQ(config.status, 2);
  EXPECT_NE(config.err.find("config.toml:0: cannot be read: it is not a regular file"), std::string::npos)
      << config.err;
}

// The new pack's stamp is written before the pack is put in place, and a
// stamp that cannot take the old one's place (a folder there) takes the
// change back: the command says it failed and nothing has changed.
TEST(HostileFiles, AnInstallOrRemovalThatCannotStampItselfChangesNothing) {
  test::PackRun run;
  ASSERT_EQ(run.install(run.archive("v1", Form::tar_gz, test::recitation_pack().entries())).status, 0);
  fs::remove(run.content() + "/.changed");
  fs::create_directories(run.content() + "/.changed/in-the-way");
  test::TestPack v2 = test::recitation_pack(2);
  v2.version = "2.0";
  std::string archive = run.archive("v2", Form::zip, v2.entries());
  auto before = test::tree(run.dir.path);

  test::Run in = run.install(archive);
  EXPECT_EQ(in.status, 1);
  EXPECT_NE(in.err.find("cannot write the stamp in " + run.content() + " (Is a directory)"), std::string::npos)
      << in.err;
  EXPECT_EQ(test::tree(run.dir.path), before) << "the old pack is still the one in place";

  test::Run removed = run.remove("test-reciter");
  EXPECT_EQ(removed.status, 1);
  EXPECT_EQ(test::tree(run.dir.path), before) << "the pack is still there";
}

TEST(HostileFiles, AContentFolderThatIsALinkIsNotWrittenThrough) {
  test::PackRun run;
  test::TempDir elsewhere;
  fs::create_directories(run.data());
  fs::create_directory_symlink(elsewhere.path, run.content());
  test::Run in = run.install(run.archive("pack", Form::tar_gz, test::recitation_pack().entries()));
  EXPECT_EQ(in.status, 1);
  EXPECT_NE(in.err.find("the content folder " + run.content() + " is a symbolic link"), std::string::npos) << in.err;
  EXPECT_TRUE(fs::is_empty(elsewhere.path)) << "nothing written where the link leads";
}

TEST(HostileFiles, AnEntrysControlCharactersReachTheTerminalEscaped) {
  test::PackRun run;
  std::vector<test::Entry> entries = test::recitation_pack().entries();
  entries.push_back({.path = "sounds/\x1b]0;owned\x07\nnext line.wav", .data = "x"});
  test::Run in = run.install(run.archive("named", Form::tar_gz, entries));
  EXPECT_EQ(in.status, 1);
  EXPECT_EQ(count(in.err, "\n"), 1u) << "one line: " << in.err;
  EXPECT_EQ(in.err.find('\x1b'), std::string::npos) << in.err;
  EXPECT_NE(in.err.find("sounds/\\x1B]0;owned\\x07\\x0Anext line.wav"), std::string::npos) << in.err;
}

}  // namespace
