/*
 * Turns the arguments into one run of the program and returns its exit code. The pack,
 * prayer-times and reminder commands are recognised first and get the whole argument list.
 * Otherwise one loop fills the options of the headless and the windowed run side by side, since
 * the mode may be named after the options it uses. Combinations are checked once the loop is done,
 * and a UsageError on the way ends in exit code 2.
 */
#include "app/command_line.hpp"

#include <cmath>
#include <iostream>
#include <optional>

#include "app/headless.hpp"
#include "app/pack_commands.hpp"
#include "app/prayer_times_command.hpp"
#include "app/reminder_agent.hpp"
#include "app/windowed.hpp"
#include "runtime/word_lines.hpp"
#include "text/shape_command.hpp"

namespace app {
namespace {

constexpr const char* kUsage =
    "usage: prayer-app [--fullscreen] [--data-dir DIR] [--fps N] [--config FILE]\n"
    "                  [--screenshot FILE --frames N [--script FILE]]\n"
    "       prayer-app --headless --script FILE [--trace FILE] [--data-dir DIR]\n"
    "                  [--fps N] [--config FILE] [--max-frames N]\n"
    "       prayer-app --shape\n"
    "       prayer-app --install-pack FILE|URL | --list-packs | --remove-pack NAME [--data-dir DIR]\n"
    "       prayer-app --make-pack FOLDER OUT.tar.gz|OUT.tar.xz|OUT.zip\n"
    "       prayer-app --prayer-times --latitude DEG --longitude DEG --timezone ZONE [...]\n"
    "       prayer-app --reminders [--data-dir DIR]\n"
    "       prayer-app --version | --help\n"
    "The window and the pack commands use the user's data folder (its settings and\n"
    "content packs) unless --data-dir names another; a headless run without\n"
    "--data-dir uses a new, empty folder of its own (removed at its end): it reads\n"
    "neither the user's settings nor packs and leaves them as they are.\n";

// Holds the message without the program's name, which the handler in run_command_line puts in
// front before it prints the usage.
struct UsageError {
  std::string what;
};

// The frame rates the app runs at, as in the configuration file.
constexpr int kMinFps = 1, kMaxFps = 240;

// Fractions within the range are kept as they are; only whole() refuses them.
double frame_rate(const std::string& flag, const std::string& value) {
  auto v = rt::parse_number(value);
  if (!v || *v < kMinFps || *v > kMaxFps)
    throw UsageError{flag + " needs a number from " + std::to_string(kMinFps) + " to " + std::to_string(kMaxFps) +
                     ", not " + rt::quoted_word(value)};
  return *v;
}

// Zero passes, while 2.5 fails because its floor is 2. The upper bound is tested before the cast,
// so a huge number never reaches the conversion to long.
long whole(const std::string& flag, const std::string& value) {
  auto v = rt::parse_number(value);
  if (!v || *v < 0 || *v != std::floor(*v) || *v > 1e12)
    throw UsageError{flag + " needs a whole number, not " + rt::quoted_word(value)};
  return static_cast<long>(*v);
}

}  // namespace

int run_command_line(const std::vector<std::string>& args) {
  if (is_pack_command(args)) return run_pack_command(args);
  if (is_prayer_times_command(args)) return run_prayer_times_command(args, std::cout, std::cerr);
  if (is_reminders_command(args)) return run_reminders_command(args);
  bool headless = false, shape = false;
  // Shared options such as --fps are stored in both sets. --trace and --max-frames go only to h,
  // and --fullscreen, --screenshot and --frames only to win, so in the other mode they are
  // accepted without effect.
  HeadlessOptions h;
  WindowOptions win;
  try {
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      // Takes the argument after the option and moves i onto it, so the loop does not read it as
      // an option: for "--fps 30" at 0 it returns argument 1 and the loop goes on at 2. The
      // reference a stays on the option, so messages still name it.
      auto value = [&]() -> const std::string& {
        if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
        return args[++i];
      };
      if (a == "--headless")
        headless = true;
      else if (a == "--shape")
        shape = true;
      else if (a == "--script")
        win.script = h.script = value();
      else if (a == "--trace")
        h.trace = value();
      else if (a == "--data-dir")
        win.data_dir = h.data_dir = value();
      else if (a == "--fps")
        win.fps = h.fps = frame_rate(a, value());
      else if (a == "--config")
        win.config = h.config = value();
      else if (a == "--max-frames")
        h.max_frames = whole(a, value());
      else if (a == "--fullscreen")
        win.fullscreen = true;
      else if (a == "--screenshot")
        win.screenshot = value();
      else if (a == "--frames")
        win.frames = whole(a, value());
      else if (a == "--help" || a == "-h") {
        // Returns at once, so later arguments are not looked at, but a bad one before it has
        // already thrown.
        std::cout << kUsage;
        return 0;
      } else if (a == "--version") {
        std::cout << "prayer-app " << PRAYER_APP_VERSION << "\n";
        return 0;
      } else
        throw UsageError{"unknown option " + rt::shown_word(a)};
    }
    if (shape && (headless || args.size() > 1)) throw UsageError{"--shape takes no other options"};
    if (headless && !h.script) throw UsageError{"--headless needs --script FILE"};
    if (win.screenshot && !win.frames) throw UsageError{"--screenshot needs --frames N"};
  } catch (const UsageError& e) {
    std::cerr << "prayer-app: " << e.what << "\n" << kUsage;
    return 2;
  }
  if (shape) return text::run_shape_command(std::cin, std::cout, std::cerr);
  if (headless) return run_headless(h);
  return run_windowed(win);
}

}  // namespace app
