// The recitation player on rm_Quran: the panel MusicPlayer, which holds the
// player's state and shows the current surah's name and artwork, and its
// three push buttons Button_Preview (previous), Button_Play (play and
// pause) and Button_Next. The play flag, the track and the Play button's
// counter outlive the screen as app-wide values and in the settings file,
// so the player comes back as it was; leaving the screen neither stops nor
// pauses a recitation.
#pragma once

#include "core/push_button.hpp"
#include "core/registry.hpp"
#include "core/theme.hpp"
#include "quran/catalogue.hpp"
#include "runtime/world.hpp"

namespace quran {

class MusicPlayer : public rt::Instance {
 public:
  static constexpr double kPriority = 17;  // of every recitation
  // The artwork clock runs from 0 to below 120, growing by the frame rate
  // over 300 each frame; the artwork steps on when it passes these.
  static constexpr double kClockEnd = 120;
  static constexpr double kArtworkSteps[] = {10, 50, 80};

  double play_Sound = 0;    // 1 while the current track is to be heard
  double sound_index = 1;   // the current track, 1 to 24
  double Sprite = 2;        // the name label shown
  double MusicPicture = 0;  // the artwork frame; only grows, wraps when drawn
  double Time = 0;          // the artwork clock

  void create(rt::World& w) override;
  void update(rt::World& w) override;
  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override;

 private:
  void store(rt::World& w);
  void run_artwork_clock(rt::World& w);
  void draw_times(rt::World& w);

  core::ThemedStrip labels_;
  platform::StripId artwork_[2] = {platform::kNoStrip, platform::kNoStrip};  // by list
};

// Play and pause: it starts, cues, pauses and resumes the current track
// as the play flag asks, and counts the updates in which the track plays.
class PlayButton : public core::PushButton {
 public:
  using PushButton::PushButton;

  double Starting = 0;  // grows by 2 in every update in which the current track plays

  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override {
    f.add("Starting", Starting);
    PushButton::fields(f);
  }

 protected:
  void on_create(rt::World& w) override;
  void before_pointer(rt::World& w) override;

 private:
  void play_step(rt::World& w, const Track& t);

  core::ThemedStrip play_icons_, pause_icons_;
  platform::StripId play_shape_ = platform::kNoStrip, pause_shape_ = platform::kNoStrip;
};

// The player's state as the buttons and items read and write it: the
// first panel's, written into every panel.
MusicPlayer* player(const rt::World& w);
void set_play_flag(rt::World& w, double value);
void set_track(rt::World& w, double value);

void register_player(core::TypeRegistry& r);

}  // namespace quran
