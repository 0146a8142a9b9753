// The sound policy of every platform, over an output that records what it
// is told: which voice a sound takes, what gives way, and what is kept
// silently on the frame clock.
#include "platform/sound_mixer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using platform::SoundFile;
using platform::SoundMixer;
using State = platform::SoundOutput::State;

struct Sounds : platform::SoundSource {
  std::map<std::string, SoundFile> files;
  std::optional<SoundFile> find(const std::string& sound) const override {
    auto it = files.find(sound);
    return it == files.end() ? std::nullopt : std::optional<SoundFile>(it->second);
  }
};

// An output whose voices play until told otherwise (or `end` is called).
struct Output : platform::SoundOutput {
  bool device = true, playable = true;
  std::map<int, std::string> playing;  // voice -> file
  std::map<int, bool> paused;
  std::vector<std::string> log;

  bool open() override { return device; }
  bool start(int voice, const SoundFile& file, bool stream) override {
    log.push_back("start " + std::to_string(voice) + " " + file.location + (stream ? " streamed" : ""));
    if (!playable) return false;
    playing[voice] = file.location;
    paused[voice] = false;
    return true;
  }
  void stop(int voice) override {
    if (playing.erase(voice)) log.push_back("stop " + std::to_string(voice));
  }
  void pause(int voice) override { paused[voice] = true; }
  void resume(int voice) override { paused[voice] = false; }
  State state(int voice) const override {
    if (!playing.count(voice)) return State::ended;
    return paused.at(voice) ? State::paused : State::playing;
  }
  double position(int voice) const override { return playing.count(voice) ? 1.5 : 0; }
};

struct MixerRun {
  Sounds sounds;
  Output output;
  SoundMixer mixer{sounds, &output, 60};
  MixerRun() {
    for (int i = 0; i < 20; ++i) sounds.files["click" + std::to_string(i)] = {"click" + std::to_string(i) + ".wav", 0.2};
    sounds.files["long1"] = {"long1.mp3", 60};
    sounds.files["long2"] = {"long2.mp3", 90};
  }
};

TEST(SoundMixer, ShortSoundsTakeAFreeVoiceOrOneOfLowerPriority) {
  MixerRun r;
  for (int i = 0; i < SoundMixer::kShortVoices; ++i) r.mixer.play("click" + std::to_string(i), i < 2 ? 5 : 17);
  EXPECT_EQ(r.output.playing.size(), size_t(SoundMixer::kShortVoices));
  r.mixer.play("click16", 3);
  EXPECT_FALSE(r.mixer.is_playing("click16")) << "every voice holds a sound of higher priority";
  r.mixer.play("click16", 5);
  EXPECT_TRUE(r.mixer.is_playing("click16"));
  EXPECT_FALSE(r.mixer.is_playing("click0")) << "the oldest of the lowest gave way";
  EXPECT_TRUE(r.mixer.is_playing("click1"));
  EXPECT_EQ(r.output.playing[0], "click16.wav");
  // Playing a sound again starts it over on a voice of its own.
  r.mixer.play("click1", 5);
  EXPECT_EQ(std::count(r.output.log.begin(), r.output.log.end(), "stop 1"), 1);
  EXPECT_TRUE(r.mixer.is_playing("click1"));
}

TEST(SoundMixer, ALongSoundIsStreamedAndASecondTakesTheStreamOver) {
  MixerRun r;
  r.mixer.play("long1", 17);
  r.mixer.play("click0", 17);
  r.mixer.play("long2", 17);
  EXPECT_EQ(r.output.log, (std::vector<std::string>{"start 16 long1.mp3 streamed", "start 0 click0.wav", "stop 16",
                                                    "start 16 long2.mp3 streamed"}));
  EXPECT_FALSE(r.mixer.is_playing("long1"));
  EXPECT_TRUE(r.mixer.is_playing("long2"));
  EXPECT_TRUE(r.mixer.is_playing("click0"));
  r.mixer.pause("long2");
  EXPECT_TRUE(r.mixer.is_paused("long2"));
  EXPECT_EQ(r.mixer.elapsed("long2"), 1.5);
  r.mixer.finish_playing();
  EXPECT_FALSE(r.mixer.is_playing("click0")) << "a playing sound ends";
  EXPECT_TRUE(r.mixer.is_paused("long2")) << "a paused one stays";
  r.mixer.stop_all();
  EXPECT_TRUE(r.output.playing.empty());
  EXPECT_TRUE(r.mixer.voices().empty());
}

// What cannot be heard plays on the frame clock for its file's length: a
// sound without a file (a frame), every sound without a device, and a file
// the output cannot play.
TEST(SoundMixer, WhatCannotBeHeardIsKeptOnTheFrameClock) {
  struct Case {
    const char* what;
    bool device, playable;
    std::string sound;
    int frames;  // it plays for
  } cases[] = {
      {"no file", true, true, "unknown", 1},
      {"no device", false, true, "click3", 12},
      {"a file that cannot be played", true, false, "long1", 3600},
  };
  for (const Case& c : cases) {
    MixerRun r;
    r.output.device = c.device;
    r.output.playable = c.playable;
    r.mixer.play(c.sound, 17);
    EXPECT_TRUE(r.output.playing.empty()) << c.what;
    int frames = 0;
    for (; r.mixer.is_playing(c.sound) && frames < 10000; ++frames) {
      if (frames == 1) {
        r.mixer.pause(c.sound);
        r.mixer.end_frame();
        EXPECT_TRUE(r.mixer.is_paused(c.sound)) << c.what << ": the clock stops while paused";
        r.mixer.resume(c.sound);
      }
      r.mixer.end_frame();
    }
    EXPECT_EQ(frames, c.frames) << c.what;
  }
}

TEST(SoundMixer, VoicesAreListedInTheOrderTheyStarted) {
  MixerRun r;
  r.mixer.play("click2", 1);
  r.mixer.play("long1", 17);
  r.mixer.play("unknown", 4);
  r.mixer.play("click2", 1);  // again: now the newest
  std::vector<std::string> names;
  for (const auto& v : r.mixer.voices()) names.push_back(v.name);
  EXPECT_EQ(names, (std::vector<std::string>{"long1", "unknown", "click2"}));
  r.mixer.end_frame();
  EXPECT_EQ(r.mixer.voices().size(), 2u) << "the sound without a file ended with its frame";
}

}  // namespace
