/*
 * Moves settings between the ini file and the app-wide values. Each key is a constant holding its
 * section and fallback, and the cycle helper puts open and close around the reads or writes. The
 * first-open flag has no app-wide value here and passes straight between caller and file.
 */
#include "core/settings_file.hpp"

#include <iostream>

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
// The one key here that falls back to 1 instead of 0.
constexpr Key kAudioIndex{"Sound", "AudioIndex", 1};

double read(rt::World& w, const Key& k) { return w.ini().read(k.section, k.key, k.fallback); }
void write(rt::World& w, const Key& k, double v) { w.ini().write(k.section, k.key, v); }

// One complete open, read or write, close cycle of the settings file.
template <class F>
void cycle(rt::World& w, F&& body) {
  w.ini().open(kSettingsFile);
  body();
  w.ini().close();
}

}  // namespace

void read_startup_settings(rt::World& w) {
  Globals& g = globals(w);
  // All six reads share one cycle, so the file is opened once, not once per key.
  cycle(w, [&] {
    g.Theme = read(w, kTheme);
    // Normalised on the way in: a stored 2 or -1 becomes 0, so the app-wide value is exactly 0 or
    // 1.
    g.TurnOffOn = switch_state(read(w, kNotifications));
    g.adsOffOn = switch_state(read(w, kAds));
    g.startingUp = read(w, kStarting);
    g.SoundPlay = read(w, kAudioPlay);
    g.SoundIndex = read(w, kAudioIndex);
  });
}

double read_first_open(rt::World& w) {
  double v = 0;
  cycle(w, [&] { v = read(w, kFirstOpen); });
  return v;
}

void write_first_open(rt::World& w, double first_open) {
  cycle(w, [&] { write(w, kFirstOpen, first_open); });
}

void write_theme(rt::World& w, double theme) {
  Globals& g = globals(w);
  g.Theme = theme;
  cycle(w, [&] { write(w, kTheme, g.Theme); });
}

void write_starting(rt::World& w, double starting) {
  Globals& g = globals(w);
  g.startingUp = starting;
  cycle(w, [&] { write(w, kStarting, g.startingUp); });
}

void write_sound(rt::World& w, double play, double index) {
  Globals& g = globals(w);
  g.SoundPlay = play;
  g.SoundIndex = index;
  cycle(w, [&] {
    write(w, kAudioPlay, g.SoundPlay);
    write(w, kAudioIndex, g.SoundIndex);
  });
}

void write_notifications(rt::World& w, double on) {
  Globals& g = globals(w);
  // Normalised before storing, so the file and the app-wide value agree: passing 0.7 leaves 0 in
  // both.
  g.TurnOffOn = switch_state(on);
  cycle(w, [&] { write(w, kNotifications, g.TurnOffOn); });
}

void write_ads(rt::World& w, double on) {
  Globals& g = globals(w);
  g.adsOffOn = switch_state(on);
  cycle(w, [&] { write(w, kAds, g.adsOffOn); });
}

}  // namespace core

namespace core {

void say_once(rt::World& w, const std::string& text) {
  // The insert reports true only for a text not yet in the set, so a repeat prints nothing.
  if (globals(w).said.insert(text).second) std::cerr << "prayer-app: " << text << "\n";
}

// Opens and closes the storage itself because cycle needs a world, and applies switch_state so its
// answer follows the same rule as the start-up read.
double stored_notifications_switch(platform::IniStorage& ini) {
  ini.open(kSettingsFile);
  double on = ini.read(kNotifications.section, kNotifications.key, kNotifications.fallback);
  ini.close();
  return switch_state(on);
}

}  // namespace core
