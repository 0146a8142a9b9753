// Plays an automation script as the app's input, frame by frame, with one
// meaning in a headless run and in a window: "tap X Y" is a press, one
// frame, a release and one frame; "frames N" lets N frames run. The
// script's pointer is the window's mouse: a press outside the screen is
// nobody's, and a press and release with no frame between them are seen in
// two frames.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/script.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/pointer_input.hpp"
#include "runtime/world.hpp"

namespace app {

// A local date and time (seconds since 1970-01-01T00:00:00 of no zone) as
// a moment (seconds since 1970 UTC), in the zone of the place in app.ini,
// or in UTC when it names none the platform knows. Where summer time makes
// a local time come twice or never, the offset of the moment before holds.
double utc_of_local_time(platform::IniStorage& ini, std::int64_t local);

class ScriptPlayer {
 public:
  // What the script reaches beyond the input: the advertising reports, the
  // sounds, and the snapshots (none in a window).
  struct Hooks {
    platform::RecordingAds& ads;
    std::function<void()> finish_sounds;
    // The wall clock set to a local date and time (seconds since
    // 1970-01-01T00:00:00 of no zone; see utc_of_local_time).
    std::function<void(std::int64_t local)> set_clock;
    std::function<void(std::optional<std::string> label)> dump;
  };

  // What comes next: a frame that the script asks for, the end of the
  // script, or a stop (a tap-on that finds no instance, a line that went
  // bad since it was checked) with its message and exit status.
  struct Next {
    enum Kind { frame, end, stop } kind;
    std::string message = {};
    int status = 0;
  };

  ScriptPlayer(Script script, Hooks hooks) : script_(std::move(script)), hooks_(std::move(hooks)) {}

  // Applies the commands due before the next frame.
  Next before_frame(const rt::World& world);
  // What the next frame sees.
  const rt::Input& input() const { return pointer_.input(); }
  void frame_done() { pointer_.frame_done(); }
  // The frame about to run and those the current command still asks for
  // will not run; returns how many they are.
  long skip_frames() { return std::exchange(owed_, 0) + 1; }

 private:
  // Applies one command; a stop when it cannot be.
  std::optional<Next> apply(const Command& c, const rt::World& world);
  void press(double x, double y);
  void release();

  Script script_;
  Hooks hooks_;
  long owed_ = 0;             // frames to run before the next command
  bool release_due_ = false;  // the second half of a tap
  platform::PointerInput pointer_;
};

}  // namespace app
