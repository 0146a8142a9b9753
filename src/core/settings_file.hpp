// The settings file "app.ini": its keys, the start-up read and the writers.
// Every write is one complete open, write, close cycle that first sets the
// app-wide value and then writes that value to the file.
#pragma once

#include "runtime/world.hpp"

namespace core {

inline constexpr const char* kSettingsFile = "app.ini";
// The place the prayer times are reckoned for: [Location] latitude,
// longitude, timezone (an IANA name) and name.
inline constexpr const char* kLocationSection = "Location";
inline constexpr const char* kTimezoneKey = "timezone";

// Reads the six start-up keys into the app-wide values, in one open/close;
// the two switch states as switch_state() takes them.
void read_startup_settings(rt::World& w);
// The first-open flag "app"/"3" (0 until the app once got past its start screen).
double read_first_open(rt::World& w);

void write_first_open(rt::World& w, double first_open);     // "app"/"3"
void write_theme(rt::World& w, double theme);               // Theme, "Theme"/"Type"
void write_starting(rt::World& w, double starting);         // startingUp, "Timer"/"timeStarting"
void write_sound(rt::World& w, double play, double index);  // SoundPlay, SoundIndex, "Sound"/"AudioPlay","AudioIndex"
void write_notifications(rt::World& w, double on);          // TurnOffOn, "app"/"1"
void write_ads(rt::World& w, double on);                    // adsOffOn, "app"/"2"

// The notification switch as app.ini holds it, in one open/close of the
// given store (for the reminders agent, which has no world).
double stored_notifications_switch(platform::IniStorage& ini);

// An on/off switch's state as the app takes it from the file or an
// app-wide value: exactly 1 is on; anything else (missing, negative, huge,
// not a number, text) is off.
constexpr double switch_state(double stored) { return stored == 1 ? 1 : 0; }

}  // namespace core
