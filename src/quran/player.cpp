#include "quran/player.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/app_values.hpp"
#include "core/numbers.hpp"
#include "core/object_types.hpp"
#include "quran/types.hpp"
#include "core/settings_file.hpp"
#include "quran/catalogue.hpp"

namespace quran {
namespace {

using core::PushButton;

namespace depth {
constexpr int panel = 230, buttons = 220;
}

constexpr double kW = rt::World::kWidth;
// The start rule cues a track paused at its start once the counter has
// reached this (six updates of playing).
constexpr double kCueAfter = 12;
// Counters beyond this cannot come from playing; a stored one reads as 0.
constexpr double kMaxStarting = 1e9;

// The stored values as the player takes them: a play flag other than 0 or
// 1 reads as 0, a track that is not a whole number from 1 to 24 as 1 (and
// then nothing plays by itself: the flag reads as 0), a counter that is not
// a whole number or is negative or beyond any count as 0.
double stored_play_flag(double flag, double track_number) {
  return track(track_number) && (flag == 0 || flag == 1) ? flag : 0;
}
double stored_track(double v) { return track(v) ? track(v)->number : 1; }
double stored_counter(double v) { return v >= 0 && v <= kMaxStarting && v == std::floor(v) ? v : 0; }

// "m:ss"
std::string clock_text(double seconds) {
  long whole = std::lround(std::floor(std::max(0.0, seconds)));
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

void toggle_play(rt::World& w, PushButton&) {
  if (MusicPlayer* p = player(w)) set_play_flag(w, p->play_Sound != 1 ? 1 : 0);
}

// ------------------------------------------------- Next and Previous

// Next and Previous stand beside the Play button, at its height.
struct StepRow {
  core::ButtonRow button;
  double beside_play = 0;
};

class StepButton : public PushButton {
 public:
  explicit StepButton(const StepRow& row) : PushButton(row.button), row_(row) {}

 protected:
  void on_create(rt::World& w) override {
    if (rt::Instance* play = w.first(type::Button_Play)) {
      x = play->x + row_.beside_play;
      y = play->y;
    }
  }

 private:
  const StepRow& row_;
};

// Steps the track by one unless it stands on `bound`; the new track waits
// to be started, every sound stopped.
void step_track(rt::World& w, int by, int bound) {
  MusicPlayer* p = player(w);
  if (!p || p->sound_index == bound) return;
  set_track(w, p->sound_index + by);
  set_play_flag(w, 1);
  w.audio().stop_all();
}
void next_track(rt::World& w, PushButton&) { step_track(w, +1, kTracks); }
void previous_track(rt::World& w, PushButton&) { step_track(w, -1, 1); }

constexpr core::ButtonRow kPlayButton[] = {
    {.type = type::Button_Play, .strip = "ic_Button_Play_Dark", .depth = depth::buttons, .action = toggle_play},
};

constexpr StepRow kStepButtons[] = {
    {.button = {.type = type::Button_Next,
                .strip = "ic_Button_Next_Dark",
                .look = {"ic_Button_Next_Light", "ic_Button_Next_Dark"},
                .depth = depth::buttons,
                .action = next_track},
     .beside_play = 80},
    {.button = {.type = type::Button_Preview,
                .strip = "ic_Button_Preview_Dark",
                .look = {"ic_Button_Preview_Light", "ic_Button_Preview_Dark"},
                .depth = depth::buttons,
                .action = previous_track},
     .beside_play = -80},
};

}  // namespace

// ----------------------------------------------------------- Play button

void PlayButton::on_create(rt::World& w) {
  if (MusicPlayer* p = player(w)) {
    x = p->x + 70;
    y = p->y + 20;
  }
  Starting = stored_counter(core::globals(w).startingUp);
  frame = 0;
  oneclick = 0;
  play_icons_ = core::ThemedStrip::named(w, "ic_Button_Play_Light", "ic_Button_Play_Dark");
  pause_icons_ = core::ThemedStrip::named(w, "ic_Button_Pause_Light", "ic_Button_Pause_Dark");
  play_shape_ = play_icons_.dark;
  pause_shape_ = pause_icons_.dark;
}

// With the play flag at 1: a track that is neither playing nor paused is
// started (after stopping every sound) and, once the counter has reached
// its mark, cued: the flag drops and the track is paused in this same
// update. A paused track resumes. While the track plays the counter grows.
void PlayButton::play_step(rt::World& w, const Track& t) {
  auto& audio = w.audio();
  if (!audio.is_playing(t.sound) && !audio.is_paused(t.sound)) {
    audio.stop_all();
    audio.play(t.sound, MusicPlayer::kPriority);
    // A press in that very frame plays Al-Fatiha again instead of cueing it.
    bool replay_first = t.number == 1 && w.input().pressed;
    if (Starting >= kCueAfter && !replay_first) {
      set_play_flag(w, 0);
      Starting = 0;
    }
  } else if (audio.is_paused(t.sound)) {
    audio.resume(t.sound);
  }
  if (audio.is_playing(t.sound)) Starting += 2;
}

void PlayButton::before_pointer(rt::World& w) {
  MusicPlayer* p = player(w);
  if (!p) return;
  const Track* t = track(p->sound_index);
  if (p->play_Sound == 1) {
    if (t)
      play_step(w, *t);
    else
      set_play_flag(w, 0);
  }
  auto& audio = w.audio();
  if (p->play_Sound == 0 && t && audio.is_playing(t->sound) && !audio.is_paused(t->sound)) audio.pause(t->sound);
  mask = p->play_Sound == 1 ? pause_shape_ : play_shape_;
  if (core::truthy(Starting)) core::write_starting(w, Starting);
}

void PlayButton::draw(rt::World& w) {
  MusicPlayer* p = player(w);
  if (!p) return;
  platform::StripId icon = p->play_Sound == 0   ? play_icons_.in(w)
                           : p->play_Sound == 1 ? pause_icons_.in(w)
                                                : platform::kNoStrip;
  w.canvas().sprite(icon, frame, x, y);
}

MusicPlayer* player(const rt::World& w) { return w.first_as<MusicPlayer>(type::MusicPlayer); }

void set_play_flag(rt::World& w, double value) {
  w.each<MusicPlayer>(type::MusicPlayer, [&](MusicPlayer& p) { p.play_Sound = value; });
}

void set_track(rt::World& w, double value) {
  w.each<MusicPlayer>(type::MusicPlayer, [&](MusicPlayer& p) { p.sound_index = value; });
}

// ----------------------------------------------------------------- panel

void MusicPlayer::create(rt::World& w) {
  x = kW / 2;
  const core::Globals& g = core::globals(w);
  play_Sound = stored_play_flag(g.SoundPlay, g.SoundIndex);
  sound_index = stored_track(g.SoundIndex);
  labels_ = core::ThemedStrip::named(w, "spr_Player_Name_Light", "spr_Player_Name_Dark");
  artwork_[0] = w.strip(artwork_strip(kCatalogue.front()));
  artwork_[1] = w.strip(artwork_strip(kCatalogue.back()));
  w.create(type::Button_Play, x, y);
  w.create(type::Button_Next, x, y);
  w.create(type::Button_Preview, x, y);
  Sprite = 2;
  MusicPicture = 0;
  Time = 0;
}

// The flag and the track go to the settings file on every frame in which
// either is above 0.5 (in practice every frame).
void MusicPlayer::store(rt::World& w) {
  if (core::truthy(play_Sound) || core::truthy(sound_index)) core::write_sound(w, play_Sound, sound_index);
}

// The clock runs only while the flag is 1, so every pause sets it back; it
// steps the artwork on only when it lands on a step exactly, which a frame
// rate whose step (F / 300) does not divide the marks never does.
void MusicPlayer::run_artwork_clock(rt::World& w) {
  if (play_Sound != 1) {
    Time = 0;
    return;
  }
  Time += w.fps() / 300;
  if (Time >= kClockEnd) Time = 0;
  for (double step : kArtworkSteps)
    if (core::same(Time, step)) MusicPicture += 1;
}

void MusicPlayer::update(rt::World& w) {
  store(w);
  const Track* t = track(sound_index);
  if (!t) play_Sound = 0;
  run_artwork_clock(w);
  if (t) Sprite = label_frame(*t);
}

void MusicPlayer::draw(rt::World& w) {
  auto& canvas = w.canvas();
  canvas.sprite(sprite, core::theme_frame(w), x, y);
  if (const Track* t = track(sound_index))
    canvas.sprite(artwork_[list_of(*t) - 1], static_cast<int>(MusicPicture), x - 165, y);
  canvas.sprite(labels_.in(w), static_cast<int>(Sprite), x + 20, y - 40);
  draw_times(w);
}

// The elapsed and whole time of the current recitation, and a thin line of
// its progress, under the buttons. The drawing state is put back after, so
// the app's own draws see it as they left it.
void MusicPlayer::draw_times(rt::World& w) {
  const Track* t = track(sound_index);
  if (!t) return;
  auto& audio = w.audio();
  double whole = audio.length(t->sound);
  bool live = audio.is_playing(t->sound) || audio.is_paused(t->sound);
  double done = live ? std::min(audio.elapsed(t->sound), whole) : 0;

  constexpr core::ThemedColour kTrack{"line", "line"}, kDone{"accent", "gold"}, kText{"muted", "muted"};
  constexpr double kLineLeft = -40, kLineRight = 180, kLineY = 62, kLineHeight = 3, kTextY = 76;

  auto& canvas = w.canvas();
  platform::DrawState saved = canvas.state();
  canvas.state().alpha = 1;
  canvas.state().colour = kTrack.in(w);
  canvas.rect(x + kLineLeft, y + kLineY, x + kLineRight, y + kLineY + kLineHeight);
  if (whole > 0 && done > 0) {
    canvas.state().colour = kDone.in(w);
    canvas.rect(x + kLineLeft, y + kLineY, x + kLineLeft + (kLineRight - kLineLeft) * done / whole,
                y + kLineY + kLineHeight);
  }
  canvas.state().font = "font_Universal2_Small";
  canvas.state().colour = kText.in(w);
  canvas.state().halign = platform::HAlign::centre;
  canvas.state().valign = platform::VAlign::middle;
  canvas.text(x + (kLineLeft + kLineRight) / 2, y + kTextY, clock_text(done) + " / " + clock_text(whole));
  canvas.state() = saved;
}

void MusicPlayer::fields(rt::FieldList& f) const {
  f.add("play_Sound", play_Sound);
  f.add("sound_index", sound_index);
  f.add("Sprite", Sprite);
  f.add("MusicPicture", MusicPicture);
  f.add("Time", Time);
}

void register_player(core::TypeRegistry& r) {
  using R = core::TypeRegistry;
  r.add(type::MusicPlayer, {.make = R::maker<MusicPlayer>(), .sprite = "spr_MusicPlayer", .depth = depth::panel});
  core::register_buttons<PlayButton>(r, kPlayButton);
  core::register_buttons<StepButton>(r, kStepButtons);
}

}  // namespace quran
