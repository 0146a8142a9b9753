// The recitation player on rm_Quran: its states and what moves it between
// them, Next and Previous, the artwork clock, what it keeps across screens
// and starts, the times it shows, and what it makes of bad stored values
// and missing recitations.
#include "quran/player.hpp"

#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "app_runner.hpp"
#include "quran/catalogue.hpp"
#include "test_assets.hpp"

namespace {

using test::AppFixture;
using test::Json;

// With this stored, the scripts below run 55 frames before they open the drawer; the test without
// a settings file runs 482.
constexpr const char* kLaterOpen = "[app]\n3=1\n";
// From the first topic screen to the recitations, through the drawer; the
// dump after it shows the first frame on rm_Quran.
constexpr const char* kToQuran = "tap-on Button_List\nframes 40\ntap-on Button_Quran\nframes 1\n";

// Gives the live panel, whose fields the tests write to set up a state. It is dereferenced
// unchecked, so rm_Quran has to be entered first.
quran::MusicPlayer& panel(AppFixture& app) { return *app.first<quran::MusicPlayer>(type::MusicPlayer); }

// The sound's state in the headless audio: "playing", "paused" or "" when
// it is neither.
std::string state_of(AppFixture& app, const std::string& sound) {
  // The first voice of that name decides. A stopped or finished sound is no longer among the
  // voices and gives the empty string.
  for (const auto& v : app.audio().voices())
    if (v.name == sound) return v.paused ? "paused" : "playing";
  return "";
}

// The strips drawn for an instance's place, in a dump.
std::vector<std::string> strips_at(const Json& dump, double x, double y) {
  // Places are compared exactly, and more than one strip can be drawn at the same place, so the
  // result is a list. The tests use it at 310, 668, where the play or pause icon is drawn.
  std::vector<std::string> out;
  for (const Json& d : dump["draws"])
    if (d["op"] == "sprite" && d["x"] == x && d["y"] == y) out.push_back(d["strip"]);
  return out;
}

// Takes the first text in the small font. With no such text the result is empty, which makes a
// comparison with the expected times fail.
std::string times_text(const Json& dump) {
  for (const Json& d : dump["draws"])
    if (d["op"] == "text" && d["font"] == "font_Universal2_Small") return d["text"];
  return "";
}

bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(Player, FirstStartWithNoSettingsFile) {
  test::TempDir data;
  auto r = test::run_script(std::string("frames 482\n") + kToQuran +
                                "dump entered\ntap-on Button_Play\nframes 1\ndump started\nframes 10\n"
                                "finish-sounds\nframes 1\ndump ended\n",
                            data.path);
  ASSERT_EQ(r.status, 0) << r.err;
  const Json& entered = test::dump(r, "entered");
  // An assertion, since the checks below mean nothing if the drawer did not lead to rm_Quran.
  ASSERT_EQ(entered["screen"], "rm_Quran");
  auto p = test::instances(entered, "MusicPlayer");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0]["fields"]["play_Sound"], 0);
  EXPECT_EQ(p[0]["fields"]["sound_index"], 1);
  EXPECT_EQ(p[0]["fields"]["Sprite"], 0) << "the label of Al-Fatiha";
  EXPECT_TRUE(has(strips_at(entered, 310, 668), "ic_Button_Play_Light")) << "the play icon";
  EXPECT_EQ(entered["sounds"], Json::array());
  EXPECT_EQ(times_text(entered), "0:00 / 0:03");

  const Json& started = test::dump(r, "started");
  EXPECT_EQ(started["sounds"], Json::parse(R"([{"name": "snd_AL_Fatiha", "state": "playing", "priority": 17}])"));
  EXPECT_TRUE(has(strips_at(started, 310, 668), "ic_Button_Pause_Light"));

  // The counter grows by 2 on each update while the track plays, so the ten frames take it past
  // 12. The update after the end therefore cues the track, paused with the flag at 0, and does not
  // play it again.
  const Json& ended = test::dump(r, "ended");
  EXPECT_EQ(ended["sounds"], Json::parse(R"([{"name": "snd_AL_Fatiha", "state": "paused", "priority": 17}])"))
      << "it waits at its start";
  EXPECT_EQ(test::instances(ended, "MusicPlayer")[0]["fields"]["play_Sound"], 0);
  EXPECT_TRUE(has(strips_at(ended, 310, 668), "ic_Button_Play_Light"));
  // Cueing sets the counter back to 2, and that value is also what gets stored.
  EXPECT_EQ(ended["ini"]["Timer"]["timeStarting"], 2);
  EXPECT_EQ(times_text(ended), "0:00 / 0:03");
}

// The start counter lives on the Play button and the play flag on the panel, so the state table
// has to set and read both.
quran::PlayButton& play_button(AppFixture& app) { return *app.first<quran::PlayButton>(type::Button_Play); }

// Each row: the state set up on track 1, the event, the state after it.
TEST(Player, StateTable) {
  // A release of Play, on its own and with the update after it that acts on it.
  enum class Event {
    // Checked before any update acts on it: the flag is already 1 but the sound has not started.
    play_released,
    play_released_then_update,
    next_update,
    // The press is still held while the update runs, which makes a waiting track 1 play even with
    // its counter at 12.
    next_update_pressed,
    recitation_ends,
    next_released
  };
  // The flag says whether the track should sound, and the counter decides what Waiting turns into.
  // Below 12 the update plays the track and adds 2, so 4 becomes 6. At 12 it cues the track
  // instead: paused, flag back to 0, counter at 2. A press in that frame makes it play after all,
  // and 12 becomes 14.
  struct Case {
    const char* what;
    double flag, starting;
    std::string sound_before;  // the state the track's sound is put in first
    Event event;
    double flag_after;
    std::string sound_after;
    double starting_after;  // -1: not checked
  } cases[] = {
      {"Silent, Play released: Waiting", 0, 0, "", Event::play_released, 1, "", -1},
      {"Waiting, counter below 12: Playing", 1, 4, "", Event::next_update, 1, "playing", 6},
      {"Waiting, counter at 12: paused at its start", 1, 12, "", Event::next_update, 0, "paused", 2},
      {"Waiting, track 1, a press in that frame: Playing", 1, 12, "", Event::next_update_pressed, 1, "playing", 14},
      {"Playing: the counter grows", 1, 6, "playing", Event::next_update, 1, "playing", 8},
      {"Playing, the recitation ends: Waiting", 1, 6, "playing", Event::recitation_ends, 1, "", -1},
      {"Playing, Play released: the next update pauses it", 1, 6, "playing", Event::play_released_then_update, 0,
       "paused", -1},
      {"Paused, Play released: the next update resumes it", 0, 6, "paused", Event::play_released_then_update, 1,
       "playing", 8},
      {"Playing, Next released: Waiting on track 2", 1, 6, "playing", Event::next_released, 1, "", -1},
  };
  for (const Case& c : cases) {
    AppFixture app(kLaterOpen);
    app.enter(screen::rm_Quran);
    // The state is written after entering the screen, so that it replaces whatever entering set
    // up.
    panel(app).play_Sound = c.flag;
    play_button(app).Starting = c.starting;
    if (!c.sound_before.empty()) app.audio().play("snd_AL_Fatiha", 17);
    // A paused sound has to be played first, since there must be a voice to pause.
    if (c.sound_before == "paused") app.audio().pause("snd_AL_Fatiha");
    switch (c.event) {
      case Event::play_released:
        app.tap_on(type::Button_Play);
        break;
      case Event::play_released_then_update:
        app.tap_on(type::Button_Play);
        app.frames(1);
        break;
      case Event::next_update:
        app.frames(1);
        break;
      case Event::next_update_pressed:
        app.down(100, 300);  // away from every button
        app.frames(1);
        // Released only after the update, so that the frame sees the pointer down.
        app.up();
        break;
      case Event::recitation_ends:
        // No update follows. The flag is still 1 while the sound is gone, and that pair is what
        // Waiting means.
        app.audio().finish_playing();
        break;
      case Event::next_released:
        app.tap_on(type::Button_Next);
        break;
    }
    // Next moves to track 2, so that row looks at the new track's sound, which is still silent
    // because no update has run.
    const std::string sound = c.event == Event::next_released ? "snd_AN_Nas" : "snd_AL_Fatiha";
    EXPECT_EQ(panel(app).play_Sound, c.flag_after) << c.what;
    EXPECT_EQ(state_of(app, sound), c.sound_after) << c.what;
    if (c.event == Event::next_released) {
      // The old track is stopped, not paused: no voice of it is left.
      EXPECT_EQ(state_of(app, "snd_AL_Fatiha"), "") << c.what;
    }
    // Rows with -1 leave the counter out. In the others it shows whether the update played on
    // (plus 2) or cued (2).
    if (c.starting_after >= 0) {
      EXPECT_EQ(play_button(app).Starting, c.starting_after) << c.what;
    }
  }
}

TEST(Player, NextAndPreviousDoNothingAtTheirBounds) {
  struct Case {
    double track;
    rt::TypeId button;
  } cases[] = {{24, type::Button_Next}, {1, type::Button_Preview}};
  for (const Case& c : cases) {
    AppFixture app(kLaterOpen);
    app.enter(screen::rm_Quran);
    panel(app).sound_index = c.track;
    app.frames(1);
    const std::string sound = quran::track(c.track)->sound;
    // Played directly, with the flag still 0. At a bound the button must leave both alone, and the
    // next update then pauses the sound because of the flag.
    app.audio().play(sound, 17);
    app.tap_on(c.button);
    app.frames(1);
    EXPECT_EQ(panel(app).sound_index, c.track);
    EXPECT_EQ(panel(app).play_Sound, 0) << "the flag does not change";
    // A button that had acted would have stopped this sound, and its state would be empty.
    EXPECT_EQ(state_of(app, sound), "paused") << "not stopped: the flag at 0 pauses it";
  }
  // One step away from the bounds they step.
  AppFixture app(kLaterOpen);
  app.enter(screen::rm_Quran);
  panel(app).sound_index = 23;
  app.tap_on(type::Button_Next);
  // Read without a frame in between: the release itself changes the track. The two taps on
  // Previous then go from 24 to 23 and 22.
  EXPECT_EQ(panel(app).sound_index, 24);
  app.tap_on(type::Button_Preview);
  app.tap_on(type::Button_Preview);
  EXPECT_EQ(panel(app).sound_index, 22);
}

// The counter is not reset by Next. After eight updates of playing it is at least 16, so the first
// Next leads to a cue, which sets it to 2. The second Next raises the flag again, and with 2 below
// 12 the next update plays the track.
TEST(Player, AfterATrackHasPlayedNextCuesTheFollowingOneAndASecondNextPlaysAtOnce) {
  test::TempDir data;
  data.write("app.ini", kLaterOpen);
  auto r = test::run_script(std::string("frames 55\n") + kToQuran +
                                "tap-on Button_Play\nframes 8\ntap-on Button_Next\nframes 1\ndump cued\n"
                                "tap-on Button_Next\nframes 1\ndump playing\n",
                            data.path);
  ASSERT_EQ(r.status, 0) << r.err;
  const Json& cued = test::dump(r, "cued");
  EXPECT_EQ(cued["sounds"], Json::parse(R"([{"name": "snd_AN_Nas", "state": "paused", "priority": 17}])"));
  EXPECT_EQ(test::instances(cued, "MusicPlayer")[0]["fields"]["sound_index"], 2);
  EXPECT_EQ(test::instances(cued, "MusicPlayer")[0]["fields"]["play_Sound"], 0);
  EXPECT_EQ(test::instances(cued, "Button_Play")[0]["fields"]["Starting"], 2);
  const Json& playing = test::dump(r, "playing");
  EXPECT_EQ(playing["sounds"], Json::parse(R"([{"name": "snd_Al_Falak", "state": "playing", "priority": 17}])"));
  EXPECT_EQ(test::instances(playing, "MusicPlayer")[0]["fields"]["play_Sound"], 1);
}

TEST(Player, ArtworkStepsOnAtThirtyFramesPerSecondAndNeverAtFortyFive) {
  test::TestAssets sounds;
  // Long enough to outlast the longest run: 1199 updates at 30 fps are just under 40 seconds. A
  // recitation that ended would bring the start and cue states into the test.
  sounds.add("snd_AL_Fatiha", 60);
  struct Case {
    double fps;
    // The counts are totals since the start and must not decrease. The pairs 99 and 100, 499 and
    // 500 stand on both sides of a step.
    std::vector<std::pair<int, double>> pictures;  // after this many updates, the artwork frame
  } cases[] = {
      {30, {{99, 0}, {100, 1}, {499, 1}, {500, 2}, {800, 3}, {1199, 3}}},
      {45, {{100, 0}, {1500, 0}}},
  };
  for (const Case& c : cases) {
    AppFixture app(kLaterOpen, c.fps, sounds.sounds());
    app.enter(screen::rm_Quran);
    // Only the flag is set; the first update finds no sound and a counter below 12, and so starts
    // the track.
    panel(app).play_Sound = 1;
    int done = 0;
    for (auto [updates, picture] : c.pictures) {
      // Runs just the updates still missing to reach the total: 99, then 1, then 399.
      app.frames(updates - done);
      done = updates;
      EXPECT_EQ(panel(app).MusicPicture, picture) << c.fps << " fps, " << updates << " updates";
    }
  }
  // Each pause sets the clock back.
  AppFixture app(kLaterOpen, 30, sounds.sounds());
  app.enter(screen::rm_Quran);
  panel(app).play_Sound = 1;
  app.frames(50);
  // The clock gains 0.1 an update at 30 fps, so 50 updates make 5. The sum of many small steps
  // carries rounding, hence the tolerance; after the pause it is set to 0 and can be compared
  // exactly.
  EXPECT_NEAR(panel(app).Time, 5, 1e-9);
  app.tap_on(type::Button_Play);
  // The tap only changes the flag; it takes this update to pause the sound and reset the clock.
  app.frames(1);
  EXPECT_EQ(panel(app).Time, 0);
}

TEST(Player, ARecitationGoesOnOverOtherScreensAndThePauseIconShowsOnReturn) {
  test::TestAssets sounds;
  // 65 seconds show as 1:05, so the minutes part of the total is covered too.
  sounds.add("snd_AL_Fatiha", 65);
  test::TempDir data;
  data.write("app.ini", kLaterOpen);
  auto r = test::run_script(std::string("frames 55\n") + kToQuran +
                                "tap-on Button_Play\nframes 60\ntap-on Button_Back\nframes 30\ndump away\n" + kToQuran +
                                "dump back\n",
                            data.path, {}, sounds.env());
  ASSERT_EQ(r.status, 0) << r.err;
  const Json& away = test::dump(r, "away");
  EXPECT_EQ(away["screen"], "rm_menu_1_Difinition");
  EXPECT_EQ(away["sounds"], Json::parse(R"([{"name": "snd_AL_Fatiha", "state": "playing", "priority": 17}])"));
  const Json& back = test::dump(r, "back");
  EXPECT_EQ(back["screen"], "rm_Quran");
  EXPECT_EQ(back["sounds"][0]["state"], "playing");
  EXPECT_TRUE(has(strips_at(back, 310, 668), "ic_Button_Pause_Light"));
  // The time away counts. In the next test 70 frames still show 0:01, so the 60 frames before Back
  // could not give 0:02 by themselves.
  EXPECT_EQ(times_text(back), "0:02 / 1:05");
}

TEST(Player, ShowsTheTimesAndKeepsThePlaceOverAPause) {
  test::TestAssets sounds;
  sounds.add("snd_AL_Fatiha", 125);
  test::TempDir data;
  data.write("app.ini", kLaterOpen);
  auto r = test::run_script(std::string("frames 55\n") + kToQuran +
                                "tap-on Button_Play\nframes 70\ndump one second\ntap-on Button_Play\nframes 600\n"
                                "dump paused\ntap-on Button_Play\nframes 60\ndump resumed\n",
                            data.path, {}, sounds.env());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(times_text(test::dump(r, "one second")), "0:01 / 2:05");
  // 600 frames of pause leave the shown time as it was, and 60 more after the resume take it to
  // 0:02.
  EXPECT_EQ(times_text(test::dump(r, "paused")), "0:01 / 2:05");
  EXPECT_EQ(test::dump(r, "paused")["sounds"][0]["state"], "paused");
  EXPECT_EQ(times_text(test::dump(r, "resumed")), "0:02 / 2:05");

  // The drawing state is left as the app's own draws set it.
  AppFixture app(kLaterOpen);
  app.enter(screen::rm_Quran);
  // A copy, because the canvas state may change during the frames; the one read afterwards can be
  // a reference.
  platform::DrawState before = app.canvas().state();
  app.frames(2);
  const platform::DrawState& after = app.canvas().state();
  EXPECT_EQ(after.font, before.font);
  EXPECT_EQ(after.colour, before.colour);
  EXPECT_EQ(after.alpha, before.alpha);
  EXPECT_EQ(after.halign, before.halign);
  EXPECT_EQ(after.valign, before.valign);
}

TEST(Player, StartsAgainFromTheStoredStateAndARestartIsSilent) {
  test::TempDir data;
  // The stored flag is 1 and the counter 20. As 20 is not below 12, entering the screen cues track
  // 5 instead of playing it.
  data.write("app.ini", "[app]\n3=1\n[Sound]\nAudioPlay=1\nAudioIndex=5\n[Timer]\ntimeStarting=20\n");
  auto r = test::run_script(std::string("frames 55\n") + kToQuran +
                                "dump entered\ntap-on Button_Play\nframes 3\ndump playing\nkey R\nframes 1\n"
                                "dump restarted\n",
                            data.path);
  ASSERT_EQ(r.status, 0) << r.err;
  const Json& entered = test::dump(r, "entered");
  EXPECT_EQ(entered["sounds"], Json::parse(R"([{"name": "snd_Al_Masad", "state": "paused", "priority": 17}])"))
      << "the stored track, cued at its start";
  EXPECT_EQ(test::instances(entered, "MusicPlayer")[0]["fields"]["Sprite"], 4);
  EXPECT_EQ(test::dump(r, "playing")["sounds"][0]["state"], "playing");
  // The track was playing just before the restart, so the empty list shows that its voice does not
  // carry over.
  EXPECT_EQ(test::dump(r, "restarted")["sounds"], Json::array());
}

TEST(Player, BadStoredValuesReadAsDefaultsAndTheNextWriteIsClean) {
  struct Case {
    std::string key, value;
    // A rejected value falls back to 0 for the flag, 1 for the track and 0 for the counter. The
    // rows with track 7 and counter 14 are valid and show that good values are kept.
    double play, track, starting;  // as the player takes them
  } cases[] = {
      {"AudioPlay", "nan", 0, 1, 0},    {"AudioPlay", "inf", 0, 1, 0},    {"AudioPlay", "2", 0, 1, 0},
      {"AudioPlay", "0.5", 0, 1, 0},    {"AudioPlay", "-1", 0, 1, 0},     {"AudioPlay", "abc", 0, 1, 0},
      {"AudioIndex", "0", 0, 1, 0},     {"AudioIndex", "25", 0, 1, 0},    {"AudioIndex", "2.5", 0, 1, 0},
      {"AudioIndex", "-3", 0, 1, 0},    {"AudioIndex", "1e300", 0, 1, 0}, {"AudioIndex", "nan", 0, 1, 0},
      {"AudioIndex", "7", 0, 7, 0},     {"timeStarting", "-4", 0, 1, 0},  {"timeStarting", "1e300", 0, 1, 0},
      {"timeStarting", "2.5", 0, 1, 0}, {"timeStarting", "x", 0, 1, 0},   {"timeStarting", "14", 0, 1, 14},
  };
  for (const Case& c : cases) {
    const std::string what = c.key + "=" + c.value;
    test::TempDir data;
    // The counter is stored in another section than the flag and the track. Each file holds one of
    // the three keys, so the other two take their defaults.
    std::string section = c.key == "timeStarting" ? "Timer" : "Sound";
    data.write("app.ini", "[app]\n3=1\n[" + section + "]\n" + c.key + "=" + c.value + "\n");
    auto r = test::run_script(std::string("frames 55\n") + kToQuran + "dump entered\n", data.path);
    ASSERT_EQ(r.status, 0) << what << ": " << r.err;
    const Json& entered = test::dump(r, "entered");
    auto p = test::instances(entered, "MusicPlayer");
    ASSERT_EQ(p.size(), 1u) << what;
    EXPECT_EQ(p[0]["fields"]["play_Sound"], c.play) << what;
    EXPECT_EQ(p[0]["fields"]["sound_index"], c.track) << what;
    // The label frame is one below the track: track 7 shows frame 6.
    EXPECT_EQ(p[0]["fields"]["Sprite"], c.track - 1) << what;
    EXPECT_TRUE(has(strips_at(entered, 310, 668), "ic_Button_Play_Light")) << what << ": an icon is drawn";
    EXPECT_EQ(test::instances(entered, "Button_Play")[0]["fields"]["Starting"], c.starting) << what;
    // The stored text is replaced, not just ignored: after "abc" or "nan" the settings hold 0.
    EXPECT_EQ(entered["ini"]["Sound"]["AudioPlay"], c.play) << what << ": written back as numbers";
    EXPECT_EQ(entered["ini"]["Sound"]["AudioIndex"], c.track) << what;
  }
}

// A stored play flag of 1 beside a track that is no track starts nothing
// (the player shows Al-Fatiha, waiting); a track within the tolerance for
// reals is that track.
TEST(Player, AStoredPlayFlagStartsOnlyAStoredTrack) {
  struct Case {
    // Kept as text so that it reaches the file exactly as written, with the small excess in
    // 12.00000000000001.
    const char* index;
    double play, track;
    Json sounds;
  } cases[] = {
      {"0", 0, 1, Json::array()},
      {"25", 0, 1, Json::array()},
      {"2.5", 0, 1, Json::array()},
      {"-3", 0, 1, Json::array()},
      {"12.00000000000001", 1, 12, Json::parse(R"([{"name": "snd_Al_Homaza", "state": "playing", "priority": 17}])")},
  };
  for (const Case& c : cases) {
    test::TempDir data;
    data.write("app.ini", std::string("[app]\n3=1\n[Sound]\nAudioPlay=1\nAudioIndex=") + c.index + "\n");
    auto r = test::run_script(std::string("frames 55\n") + kToQuran + "dump entered\n", data.path);
    ASSERT_EQ(r.status, 0) << c.index << ": " << r.err;
    const Json& entered = test::dump(r, "entered");
    // No counter is stored, so it is 0 and the valid track plays as soon as the screen is entered.
    // For the other rows the flag drops to 0 along with the rejected track.
    EXPECT_EQ(entered["sounds"], c.sounds) << c.index;
    auto p = test::instances(entered, "MusicPlayer");
    ASSERT_EQ(p.size(), 1u) << c.index;
    EXPECT_EQ(p[0]["fields"]["sound_index"], c.track) << c.index;
    // The comparison is exact: 12.00000000000001 differs from 12 as a double, so writing the
    // stored value back unchanged would fail here.
    EXPECT_EQ(entered["ini"]["Sound"]["AudioIndex"], c.track) << c.index << ": written back whole";
  }
}

// The sound is over whenever the next update looks, so each one starts it again and adds 2. From
// 0, six updates bring the counter to 12 and the seventh cues the track, well within the ten
// frames.
TEST(Player, AMissingRecitationEndsAtOnceAndIsNamedOnce) {
  // The second directory is left empty and given to the app as the place of its generated files,
  // so the recitation cannot be found.
  test::TempDir data, no_generated_files;
  data.write("app.ini", kLaterOpen);
  auto r = test::run_script(std::string("frames 55\n") + kToQuran + "tap-on Button_Play\nframes 10\ndump\n", data.path,
                            {}, "PRAYER_APP_GENERATED=" + no_generated_files.path);
  ASSERT_EQ(r.status, 0) << r.err;
  const Json& d = r.trace["dumps"][0];
  EXPECT_EQ(d["sounds"], Json::parse(R"([{"name": "snd_AL_Fatiha", "state": "paused", "priority": 17}])"))
      << "started again on each update until cued, as a recitation that ends at once";
  EXPECT_EQ(test::instances(d, "MusicPlayer")[0]["fields"]["play_Sound"], 0);
  size_t first = r.err.find("snd_AL_Fatiha");
  EXPECT_NE(first, std::string::npos) << r.err;
  // The next mention after the first has to be the one in the file name snd_AL_Fatiha.mp3. With
  // neither present both searches give npos and agree.
  EXPECT_EQ(r.err.find("snd_AL_Fatiha", first + 1), r.err.find("snd_AL_Fatiha.mp3")) << r.err;
}

}  // namespace
