#include "core/settings_file.hpp"

#include "core/app_values.hpp"

namespace core {
namespace {

struct Key {
  const char* section;
  const char* key;
  double fallback;
};

constexpr Key kTheme{"Theme", "Type", 0};
constexpr Key kNotifications{"app", "1", 0};
constexpr Key kAds{"app", "2", 0};
constexpr Key kFirstOpen{"app", "3", 0};
constexpr Key kStarting{"Timer", "timeStarting", 0};
constexpr Key kAudioPlay{"Sound", "AudioPlay", 0};
constexpr Key kAudioIndex{"Sound", "AudioIndex", 1};

double read(rt::World& w, const Key& k) { return w.ini().read(k.section, k.key, k.fallback); }
void write(rt::World& w, const Key& k, double v) { w.ini().write(k.section, k.key, v); }

}  // namespace

void read_startup_settings(rt::World& w) {
  Globals& g = globals(w);
  w.ini().open(kSettingsFile);
  g.Theme = read(w, kTheme);
  g.TurnOffOn = read(w, kNotifications);
  g.adsOffOn = read(w, kAds);
  g.startingUp = read(w, kStarting);
  g.SoundPlay = read(w, kAudioPlay);
  g.SoundIndex = read(w, kAudioIndex);
  w.ini().close();
}

double read_first_open(rt::World& w) {
  w.ini().open(kSettingsFile);
  double v = read(w, kFirstOpen);
  w.ini().close();
  return v;
}

void write_first_open(rt::World& w, double first_open) {
  w.ini().open(kSettingsFile);
  write(w, kFirstOpen, first_open);
  w.ini().close();
}

void write_theme(rt::World& w, double theme) {
  Globals& g = globals(w);
  g.Theme = theme;
  w.ini().open(kSettingsFile);
  write(w, kTheme, g.Theme);
  w.ini().close();
}

void write_starting(rt::World& w, double starting) {
  Globals& g = globals(w);
  g.startingUp = starting;
  w.ini().open(kSettingsFile);
  write(w, kStarting, g.startingUp);
  w.ini().close();
}

void write_sound(rt::World& w, double play, double index) {
  Globals& g = globals(w);
  g.SoundPlay = play;
  g.SoundIndex = index;
  w.ini().open(kSettingsFile);
  write(w, kAudioPlay, g.SoundPlay);
  write(w, kAudioIndex, g.SoundIndex);
  w.ini().close();
}

}  // namespace core
