// Sound files: where a sound is found (a user's recitation before the
// placeholder, MP3 before Ogg before WAV) and how long each form says it is.
#include "platform/sound_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_dir.hpp"

namespace {

// The tests measure recorded tones of known length, either by path or through a SoundFiles built
// over a list of folders. The order of that list is the order of search, so a folder placed
// earlier wins. The fixtures are only read; each test copies or writes what it needs into its own
// temporary folders, and an absent sound or an unreadable one is expected to give an empty result.
const std::string kFixtures = std::string(PRAYER_APP_SOURCE_DIR) + "/tests/platform/sounds/";

TEST(SoundFiles, LengthsComeFromEachForm) {
  struct Case {
    const char* file;
    double seconds;
    double within;
  } cases[] = {
      // MP3 frames carry the encoder's padding: a little over the tone.
      {"tone-2s-cbr.mp3", 2.0, 0.12},
      {"tone-1.5s-vbr.mp3", 1.5, 0.12},  // counted by its Xing header
      {"tone-3s.ogg", 3.0, 0.01},
  };
  for (const Case& c : cases) {
    auto s = platform::sound_file_seconds(kFixtures + c.file);
    ASSERT_TRUE(s) << c.file;
    EXPECT_NEAR(*s, c.seconds, c.within) << c.file;
  }
  test::TempDir dir;
  dir.write("junk.mp3", "not a sound at all");
  // A file with no bytes has no header to read, so it must give no value at all; a length of zero
  // would still count as a value here.
  dir.write("empty.wav", "");
  EXPECT_FALSE(platform::sound_file_seconds(dir.file("junk.mp3")));
  EXPECT_FALSE(platform::sound_file_seconds(dir.file("empty.wav")));
  EXPECT_FALSE(platform::sound_file_seconds(dir.file("absent.ogg")));
}

TEST(SoundFiles, AUsersFileComesBeforeThePlaceholderAndMp3BeforeTheOthers) {
  test::TempDir user, placeholders;
  // Only the second folder holds the sound, so the search has to go on past the empty user folder.
  std::filesystem::copy_file(kFixtures + "tone-3s.ogg", placeholders.file("snd_AL_Fatiha.ogg"));
  platform::SoundFiles files({user.path, placeholders.path});
  EXPECT_EQ(files.file("snd_AL_Fatiha"), placeholders.file("snd_AL_Fatiha.ogg"));

  std::filesystem::copy_file(kFixtures + "tone-3s.ogg", user.file("snd_AL_Fatiha.ogg"));
  std::filesystem::copy_file(kFixtures + "tone-2s-cbr.mp3", user.file("snd_AL_Fatiha.mp3"));
  // A second object is built after the copies, so the result does not depend on whether the first
  // one remembers what it found.
  platform::SoundFiles replaced({user.path, placeholders.path});
  EXPECT_EQ(replaced.file("snd_AL_Fatiha"), user.file("snd_AL_Fatiha.mp3"));
  // The length tells the files apart: 2 seconds is the MP3, while either Ogg would give 3.
  EXPECT_NEAR(replaced.seconds("snd_AL_Fatiha").value_or(0), 2.0, 0.12);
}

TEST(SoundFiles, AMissingSoundIsNamedOnceAndHasNoLength) {
  test::TempDir empty;
  platform::SoundFiles files({empty.path});
  testing::internal::CaptureStderr();
  EXPECT_FALSE(files.seconds("snd_Alail"));
  EXPECT_FALSE(files.file_or_say("snd_Alail"));
  EXPECT_FALSE(files.seconds("snd_Alail"));
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("snd_Alail"), std::string::npos) << said;
  // Three lookups through two different methods may write one line between them, counted by its
  // newline.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
