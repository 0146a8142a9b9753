// Sound files: where a sound is found (a user's recitation before the
// placeholder, MP3 before Ogg before WAV) and how long each form says it is.
#include "platform/sound_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "temp_dir.hpp"
#include "test_assets.hpp"

namespace {

// Ends in a slash, so a fixture's name can be appended directly.
const std::string kFixtures = std::string(PRAYER_APP_SOURCE_DIR) + "/tests/platform/sounds/";

// Checks lengths against tones of known duration, then checks that a file without a readable
// length gives no value, not zero.
TEST(SoundFiles, LengthsComeFromEachForm) {
  struct Case {
    const char* file;
    double seconds;
    // The largest difference allowed either way, in seconds. The MP3 rows need 0.12, while the Ogg
    // row must come within 0.01.
    double within;
  } cases[] = {
      // MP3 frames carry the encoder's padding: a little over the tone.
      {"tone-2s-cbr.mp3", 2.0, 0.12},
      {"tone-1.5s-vbr.mp3", 1.5, 0.12},  // counted by its Xing header
      {"tone-3s.ogg", 3.0, 0.01},
  };
  for (const Case& c : cases) {
    auto s = platform::sound_file_seconds(kFixtures + c.file);
    // Stops the test here when there is no length, because the next line dereferences it.
    ASSERT_TRUE(s) << c.file;
    EXPECT_NEAR(*s, c.seconds, c.within) << c.file;
  }
  // Three ways to have no length: bytes that are no sound, a file of no bytes, and no file at all.
  test::TempDir dir;
  dir.write("junk.mp3", "not a sound at all");
  dir.write("empty.wav", "");
  EXPECT_FALSE(platform::sound_file_seconds(dir.file("junk.mp3")));
  EXPECT_FALSE(platform::sound_file_seconds(dir.file("empty.wav")));
  EXPECT_FALSE(platform::sound_file_seconds(dir.file("absent.ogg")));
}

// What a pack's check finds in a file named as a sound: the fixtures play;
// files that are no sound, or cut short or damaged, are named with why.
TEST(SoundFiles, AFileThatCannotPlayIsFoundWithItsReason) {
  // Reads in binary so the bytes stay exact. A fixture that cannot be opened gives an empty
  // string.
  auto fixture = [](const char* name) {
    std::ifstream in(kFixtures + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string ogg = fixture("tone-3s.ogg"), mp3 = fixture("tone-2s-cbr.mp3");
  std::string flipped_ogg = ogg;
  // Flips one bit near the middle and leaves the size alone, so the page's checksum has to reveal
  // the damage.
  flipped_ogg[ogg.size() / 2] ^= 0x40;
  test::TempDir dir;
  // The WAV is made here, not read from a fixture. Its first 36 bytes are the RIFF header (12) and
  // the format chunk (24), so cutting there leaves no data chunk, and adding "data" with four zero
  // bytes makes a data chunk of length zero.
  test::write_silent_wav(dir.file("wav"), 0.5);
  std::string wav = dir.read("wav");
  struct Case {
    const char* what;
    std::string bytes;
    // Matched as a part of the reason, so a row can leave out the byte position that the full
    // message may carry.
    std::string problem;  // empty: it plays
  } cases[] = {
      {"an Ogg Vorbis sound", ogg, ""},
      {"a constant-rate MP3", mp3, ""},
      {"a variable-rate MP3", fixture("tone-1.5s-vbr.mp3"), ""},
      {"an MP3 with a tag after its frames", mp3 + "TAG" + std::string(125, ' '), ""},
      {"an MP3 whose last frame is cut short", mp3.substr(0, mp3.size() - 100), ""},
      {"a WAV", wav, ""},
      {"text", "not a sound at all, just words\n", "is not a WAV, Ogg Vorbis or MP3 sound"},
      {"an empty file", "", "is not a WAV, Ogg Vorbis or MP3 sound"},
      {"a PNG picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + std::string(200, '\x01'),
       "is not a WAV, Ogg Vorbis or MP3 sound"},
      {"an Ogg file cut short", ogg.substr(0, ogg.size() - 10), "is cut short at byte"},
      {"an Ogg page changed", flipped_ogg, "(an Ogg page's checksum is wrong)"},
      {"junk after an Ogg page", ogg + std::string(40, 'j'), "(no Ogg page starts there)"},
      {"MP3 frames broken by junk", mp3.substr(0, 2000) + std::string(500, 'x') + mp3.substr(2000),
       "(its MP3 frames stop there)"},
      {"a WAV cut short", wav.substr(0, wav.size() / 2), "is cut short: its sound ends at byte"},
      {"a WAV of no sound", wav.substr(0, 36) + std::string("data") + std::string(4, '\0'), "holds no sound"},
      {"a WAV without its data", wav.substr(0, 36), "holds no sound (no data chunk)"},
  };
  for (const Case& c : cases) {
    // Every case overwrites the same file, whose name has no extension, so the form must be told
    // from the bytes. The strictness differs by form: an MP3 missing its last 100 bytes still
    // plays, while an Ogg file missing 10 is refused.
    dir.write("sound", c.bytes);
    auto problem = platform::sound_file_problem(dir.file("sound"));
    if (c.problem.empty())
      EXPECT_FALSE(problem) << c.what << ": " << *problem;
    else if (!problem)
      ADD_FAILURE() << c.what << ": taken as a sound";
    else
      EXPECT_NE(problem->find(c.problem), std::string::npos) << c.what << ": " << *problem;
  }
  // Compared whole, unlike the cases above: a file that cannot be opened is reported with the
  // system's own reason.
  EXPECT_EQ(platform::sound_file_problem(dir.file("absent")), "cannot be read (No such file or directory)");
}

// The folders are given in order of preference, the user's first. An empty user folder must fall
// through to the placeholder.
TEST(SoundFiles, AUsersFileComesBeforeThePlaceholderAndMp3BeforeTheOthers) {
  test::TempDir user, placeholders;
  std::filesystem::copy_file(kFixtures + "tone-3s.ogg", placeholders.file("snd_AL_Fatiha.ogg"));
  platform::SoundFiles files({user.path, placeholders.path});
  EXPECT_EQ(files.file("snd_AL_Fatiha"), placeholders.file("snd_AL_Fatiha.ogg"));

  std::filesystem::copy_file(kFixtures + "tone-3s.ogg", user.file("snd_AL_Fatiha.ogg"));
  std::filesystem::copy_file(kFixtures + "tone-2s-cbr.mp3", user.file("snd_AL_Fatiha.mp3"));
  // A second object is made once the user's files are in place, so the test relies on nothing
  // about whether the first would notice them.
  platform::SoundFiles replaced({user.path, placeholders.path});
  EXPECT_EQ(replaced.file("snd_AL_Fatiha"), user.file("snd_AL_Fatiha.mp3"));
  // The MP3 lasts 2 seconds and both Ogg files 3, so the length proves which file was measured. A
  // missing length becomes 0 and fails the check.
  EXPECT_NEAR(replaced.seconds("snd_AL_Fatiha").value_or(0), 2.0, 0.12);
}

// The sound is asked for three times through two methods, and the single line of output shows that
// they share the record of what has been reported.
TEST(SoundFiles, AMissingSoundIsNamedOnceAndHasNoLength) {
  test::TempDir empty;
  platform::SoundFiles files({empty.path});
  // Capture has to begin before the first lookup, since that is the one expected to write the
  // message.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(files.seconds("snd_Alail"));
  EXPECT_FALSE(files.file_or_say("snd_Alail"));
  EXPECT_FALSE(files.seconds("snd_Alail"));
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("snd_Alail"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
