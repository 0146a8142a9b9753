// The settings file on disk: lenient reading, atomic replacement, and no
// disk write when a cycle changes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/ini_file.hpp"
#include "temp_dir.hpp"

namespace {

std::string comment_lines(size_t bytes) {
  std::string out;
  while (out.size() < bytes) out += "; a comment line that takes some room in the file\n";
  return out;
}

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
      {"several megabytes", std::string(3 << 20, 'x') + "\n[Theme]\nType=1\n", 1, 1},
      {"byte order mark", "\xef\xbb\xbf[Theme]\nType=1\n", 1, 1},
      {"byte order mark and CRLF", "\xef\xbb\xbf[Sound]\r\nAudioIndex=3\r\n", 0, 3},
      {"a mebibyte of comments after the keys", "[Theme]\nType=1\n" + comment_lines(1 << 20) + "[Sound]\nAudioIndex=2\n", 1, 2},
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
  testing::internal::CaptureStderr();
  nowhere.open("app.ini");
  nowhere.write("Theme", "Type", 1);
  nowhere.close();  // the write fails; the run goes on with the value in memory
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(read_key(nowhere, "Theme", "Type", 0), 1);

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

// Texts (a place's name, its zone) round trip; a text cannot break out of
// its line into a key or section of its own.
TEST(IniFile, TextsRoundTripAndStayOnTheirLine) {
  test::TempDir dir;
  platform::FileIniStorage ini(dir.path);
  const std::pair<std::string, std::string> cases[] = {
      {"Asia/Riyadh", "Asia/Riyadh"},
      {"مكة المكرمة", "مكة المكرمة"},
      {"  padded  ", "padded"},
      {"Makkah\n[Theme]\nType=1", "Makkah[Theme]Type=1"},
      {"a\rb\x1b[2Jc\x7f", "ab[2Jc"},
      {"", ""},
  };
  for (const auto& [written, kept] : cases) {
    ini.open("app.ini");
    ini.write_text("Location", "name", written);
    ini.close();
    ini.open("app.ini");
    EXPECT_EQ(ini.read_text("Location", "name", "none"), kept);
    EXPECT_EQ(ini.read("Theme", "Type", -1), -1) << "no key of its own";
    ini.close();
  }
  EXPECT_EQ(dir.read("app.ini"), "[Location]\nname=\n");
  ini.open("app.ini");
  EXPECT_EQ(ini.read_text("Location", "timezone", "UTC"), "UTC") << "a missing key gives the fallback";
  ini.write("Location", "latitude", 21.4225);
  EXPECT_EQ(ini.read_text("Location", "latitude", ""), "21.4225") << "a number reads as its text";
  ini.close();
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

// The window saves at most once a second: the first change goes to disk at
// once, later ones wait for save_due() after the interval or for flush(),
// and reads see them meanwhile; another instance's keys are kept.
// The storage's clock starts at the steady clock's zero, as on a machine
// booted moments ago: the first save still reaches the disk at once.
TEST(IniFile, HeldBackSavesReachTheDiskWhenDueOrFlushed) {
  test::TempDir dir;
  std::chrono::steady_clock::time_point now{};
  platform::FileIniStorage ini(dir.path, [&] { return now; });
  ini.save_at_most_every(std::chrono::hours(1));
  auto write = [&](double v) {
    ini.open("app.ini");
    ini.write("Timer", "timeStarting", v);
    ini.close();
  };
  write(2);
  EXPECT_EQ(dir.read("app.ini"), "[Timer]\ntimeStarting=2\n") << "the first save is never held back";
  write(4);
  now += std::chrono::minutes(59);
  write(6);
  ini.save_due();
  EXPECT_EQ(dir.read("app.ini"), "[Timer]\ntimeStarting=2\n") << "held back within the hour";
  EXPECT_EQ(read_key(ini, "Timer", "timeStarting", -1), 6);
  dir.write("app.ini", "[Timer]\ntimeStarting=2\n[Theme]\nType=1\n");
  ini.flush();
  EXPECT_EQ(dir.read("app.ini"), "[Timer]\ntimeStarting=6\n\n[Theme]\nType=1\n");
  EXPECT_EQ(ini.disk_writes(), 2);
  ini.flush();
  EXPECT_EQ(ini.disk_writes(), 2) << "nothing more held back";

  write(8);
  now += std::chrono::minutes(59);
  ini.save_due();
  EXPECT_EQ(ini.disk_writes(), 2) << "not yet an hour since the flush";
  write(10);
  now += std::chrono::minutes(1);
  ini.save_due();
  EXPECT_EQ(dir.read("app.ini"), "[Timer]\ntimeStarting=10\n\n[Theme]\nType=1\n");

  // A change held back for one file is saved before another is opened.
  write(12);
  ini.open("other.ini");
  ini.close();
  EXPECT_EQ(dir.read("app.ini"), "[Timer]\ntimeStarting=12\n\n[Theme]\nType=1\n");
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

// Keys spread over sections and repeated many times: the index keeps the
// order of first appearance and the last value of each key.
TEST(IniDocument, ManyRepeatedKeysKeepTheirFirstPlaceAndLastValue) {
  constexpr int kLines = 30000, kSections = 7, kKeys = 1000;
  std::string text;
  for (int i = 0; i < kLines; ++i)
    text += "[s" + std::to_string(i % kSections) + "]\nk" + std::to_string(i % kKeys) + "=" + std::to_string(i) + "\n";
  auto doc = platform::IniDocument::parse(text);

  ASSERT_EQ(doc.sections().size(), size_t(kSections));
  for (int s = 0; s < kSections; ++s) {
    const auto& section = doc.sections()[s];
    EXPECT_EQ(section.name, "s" + std::to_string(s));
    ASSERT_EQ(section.keys.size(), size_t(kKeys));  // 7 and 1000 share no factor: every key meets every section
    // Line i goes to section i % 7 and key i % 1000; the first line of a
    // section is i = s, and its keys follow in steps of 7.
    for (int n = 0; n < kKeys; ++n) {
      int first = s + kSections * n;
      EXPECT_EQ(section.keys[n].first, "k" + std::to_string(first % kKeys));
    }
  }
  for (int i = kLines - kSections * kKeys; i < kLines; ++i)
    EXPECT_EQ(doc.number("s" + std::to_string(i % kSections), "k" + std::to_string(i % kKeys)), i);
  EXPECT_EQ(platform::IniDocument::parse(doc.serialise()).serialise(), doc.serialise());
}

TEST(IniDocument, SetSaysWhetherTheTextChangedAndApplyPutsKeysOver) {
  auto doc = platform::IniDocument::parse("[Theme]\nType=1\n[Sound]\nAudioIndex=2\n");
  EXPECT_FALSE(doc.set("Theme", "Type", 1));
  EXPECT_TRUE(doc.set("Theme", "Type", 0));
  EXPECT_TRUE(doc.set("app", "3", 1));

  auto changes = platform::IniDocument::parse("[Sound]\nAudioPlay=1\nAudioIndex=5\n[Timer]\ntimeStarting=2\n");
  doc.apply(changes);
  EXPECT_EQ(doc.serialise(),
            "[Theme]\nType=0\n\n[Sound]\nAudioIndex=5\nAudioPlay=1\n\n[app]\n3=1\n\n[Timer]\ntimeStarting=2\n");
}

}  // namespace
