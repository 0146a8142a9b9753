// The settings file on disk: lenient reading, atomic replacement, and no
// disk write when a cycle changes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ini_file.hpp"
#include "temp_dir.hpp"

namespace {

double read_key(platform::FileIniStorage& ini, const char* section, const char* key, double fallback) {
  ini.open("app.ini");
  double v = ini.read(section, key, fallback);
  ini.close();
  return v;
}

TEST(IniFile, BadFilesReadAsDefaultsForTheKeysTheyCannotGive) {
  struct Case {
    const char* what;
    std::string text;
    double type, audio;  // what "Theme"/"Type" and "Sound"/"AudioIndex" read as (defaults 0 and 1)
  } cases[] = {
      {"empty", "", 0, 1},
      {"well formed", "[Theme]\nType=1\n\n[Sound]\nAudioIndex=7\n", 1, 7},
      {"spaces and CRLF", "  [ Theme ]\r\n Type =  1 \r\n[Sound]\r\nAudioIndex = 2.5\r\n", 1, 2.5},
      {"quoted numbers", "[Theme]\nType=\"1.000000\"\n", 1, 1},
      {"key without value", "[Theme]\nType=\n[Sound]\nAudioIndex\n", 0, 1},
      {"not a number", "[Theme]\nType=dark\n[Sound]\nAudioIndex=3x\n", 0, 1},
      {"nan and infinity", "[Theme]\nType=nan\n[Sound]\nAudioIndex=inf\n", 0, 1},
      {"huge exponent", "[Theme]\nType=1e999\n", 0, 1},
      {"duplicate sections merge", "[Theme]\nType=1\n[Sound]\nAudioIndex=4\n[Theme]\nOther=2\n", 1, 4},
      {"repeated key: last wins", "[Sound]\nAudioIndex=4\nAudioIndex=5\n", 0, 5},
      {"binary", std::string("\x00\xff\xfe[Theme]\x01Type=1\x00\n", 18), 0, 1},
      {"key outside sections", "Type=1\n[Sound\nAudioIndex=9\n", 0, 1},
      {"several megabytes", std::string(3 << 20, 'x') + "\n[Theme]\nType=1\n", 0, 1},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    dir.write("app.ini", c.text);
    platform::FileIniStorage ini(dir.path);
    EXPECT_EQ(read_key(ini, "Theme", "Type", 0), c.type) << c.what;
    EXPECT_EQ(read_key(ini, "Sound", "AudioIndex", 1), c.audio) << c.what;
    // The next write leaves a well-formed file that keeps what could be read.
    ini.open("app.ini");
    ini.write("app", "3", 1);
    ini.close();
    auto doc = platform::IniDocument::parse(dir.read("app.ini"));
    EXPECT_EQ(doc.number("app", "3"), 1) << c.what;
    EXPECT_EQ(platform::IniDocument::parse(doc.serialise()).serialise(), dir.read("app.ini")) << c.what;
    EXPECT_EQ(read_key(ini, "Sound", "AudioIndex", 1), c.audio) << c.what;
  }
}

TEST(IniFile, MissingFileOrFolderGivesDefaultsAndNothingBreaks) {
  platform::FileIniStorage nowhere("/nonexistent-folder/deeper");
  EXPECT_EQ(read_key(nowhere, "Theme", "Type", 0), 0);
  nowhere.open("app.ini");
  nowhere.write("Theme", "Type", 1);
  nowhere.close();  // a failed write is ignored
  EXPECT_EQ(read_key(nowhere, "Theme", "Type", 0), 0);

  test::TempDir dir;
  platform::FileIniStorage ini(dir.path);
  EXPECT_EQ(read_key(ini, "Sound", "AudioIndex", 1), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("app.ini"))) << "reading creates nothing";
}

TEST(IniFile, WritesRoundTripAndUnchangedCyclesLeaveTheDiskAlone) {
  test::TempDir dir;
  platform::FileIniStorage ini(dir.path);
  const double values[] = {0, 1, 2, 0.1, 1.0 / 3, 123456789.125, -4, 1e-300};
  for (double v : values) {
    ini.open("app.ini");
    ini.write("Timer", "timeStarting", v);
    ini.close();
    EXPECT_EQ(read_key(ini, "Timer", "timeStarting", -1), v);
  }
  long writes = ini.disk_writes();
  for (int i = 0; i < 5; ++i) {
    ini.open("app.ini");
    ini.write("Timer", "timeStarting", 1e-300);
    ini.close();
  }
  EXPECT_EQ(ini.disk_writes(), writes);
  EXPECT_EQ(dir.read("app.ini"), "[Timer]\ntimeStarting=1e-300\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("app.ini.tmp")));
}

TEST(IniFile, SeesChangesMadeByOthersAndKeepsTheirKeys) {
  test::TempDir dir;
  platform::FileIniStorage ini(dir.path);
  ini.open("app.ini");
  ini.write("Theme", "Type", 1);
  ini.close();
  dir.write("app.ini", "[Theme]\nType=0\n[app]\n2=1\n");
  EXPECT_EQ(read_key(ini, "Theme", "Type", 5), 0);
  ini.open("app.ini");
  ini.write("Sound", "AudioPlay", 1);
  ini.close();
  EXPECT_EQ(dir.read("app.ini"), "[Theme]\nType=0\n\n[app]\n2=1\n\n[Sound]\nAudioPlay=1\n");
}

TEST(IniFile, OnlyPlainFileNamesInItsFolder) {
  test::TempDir dir;
  platform::FileIniStorage ini(dir.path + "/sub");
  std::filesystem::create_directories(dir.path + "/sub");
  for (const char* bad : {"../app.ini", "/tmp/app.ini", "..", ""}) {
    ini.open(bad);
    ini.write("Theme", "Type", 1);
    ini.close();
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("app.ini")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path + "/sub"), {}), 0);
}

}  // namespace
