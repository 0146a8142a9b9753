// The app-wide values and the configuration that the app's objects read.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/hooks.hpp"
#include "core/screens.hpp"
#include "runtime/world.hpp"

namespace core {

// Read from the configuration file; never written in code.
struct Config {
  double frame_rate = 60;
  std::string web_page;  // the maker's web page, opened from the About screen
  struct Ads {
    std::string application_id;
    std::string banner_unit;
    std::string fullscreen_unit;
    std::string second_unit;
    std::string test_device;
    // The test-mode service: how long it takes to answer, and whether a
    // headless run uses it (else it only records the calls).
    int answer_after_ms = 300;
    bool headless_test_service = false;
  } ads;
};

// Values that outlive screens and restarts. The settings read at start fills
// the first six; their writers update them together with the settings file.
// With them the app's objects share the configuration and the screen table.
struct Globals : rt::AppValues {
  double Theme = 0;
  double TurnOffOn = 0;
  double adsOffOn = 0;
  double startingUp = 0;
  double SoundPlay = 0;
  double SoundIndex = 1;
  std::string banner_id;
  double interstitial_loaded = 0;
  // The About page's lines on the recitations' source, in display form
  // (shaped, in drawing order); the app fills them in at start and when the
  // installed content changes.
  std::vector<std::string> recitation_lines;

  // The file of the cities the place chooser searches.
  std::string city_list;
  // The reminders while the app is open: done with every prayer up to this
  // instant (none yet at start), and when they were last looked at.
  double reminders_done_until = -1;
  double reminders_looked_at = -1;
  // The platform reminds only while the app is open (a browser page).
  bool reminders_only_while_open = false;

  // What the app has said on standard error this run (see say_once).
  std::set<std::string> said;

  Config config;
  const ScreenTable* screens = nullptr;  // the rows with their registered hooks
  const AppHooks* hooks = nullptr;       // what the subsystems above the core registered

  void fields(rt::FieldList& out) const override {
    out.add("Theme", Theme);
    out.add("TurnOffOn", TurnOffOn);
    out.add("adsOffOn", adsOffOn);
    out.add("startingUp", startingUp);
    out.add("SoundPlay", SoundPlay);
    out.add("SoundIndex", SoundIndex);
    out.add("banner_id", banner_id);
    out.add("interstitial_loaded", interstitial_loaded);
  }
};

inline Globals& globals(rt::World& w) { return w.values<Globals>(); }

// Says `text` on standard error ("prayer-app: text"), once a run: a stored
// value that is not valid is named at its first read, not at every frame.
void say_once(rt::World& w, const std::string& text);

}  // namespace core
