#include "app/reminder_agent.hpp"

#include <algorithm>
#include <iostream>

#ifdef PRAYER_APP_WITH_DESKTOP
#include <poll.h>
#include <sys/inotify.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <set>
#include <thread>

#include "app/content_packs.hpp"
#include "app/windowed.hpp"
#include "core/app_values.hpp"
#include "core/settings_file.hpp"
#include "platform/desktop/agent_files.hpp"
#include "platform/desktop/desktop_notifications.hpp"
#include "platform/file_descriptor.hpp"
#include "platform/ini_file.hpp"
#include "platform/sound_files.hpp"
#include "timetable/reminders.hpp"
#ifdef PRAYER_APP_WITH_SDL
#include "platform/sdl/mixer_output.hpp"
#endif
#endif

namespace app {

bool is_reminders_command(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), "--reminders") != args.end();
}

#ifndef PRAYER_APP_WITH_DESKTOP
int run_reminders_command(const std::vector<std::string>&) {
  std::cerr << "prayer-app: this build has no reminders agent\n";
  return 2;
}
#else
namespace {

// At least this often the agent looks again, whatever it waits for.
constexpr double kLongestWait = 60;

double wall_now() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A reminder's sound is cut off after this long (a call to prayer lasts
// a few minutes).
constexpr double kLongestSound = 300;

// Plays the reminder's sound to its end when a content pack gives one. The
// sound device is open only while it plays, so that the agent costs
// nothing between reminders.
void play_reminder_sound(const platform::SoundFiles& sounds) {
#ifdef PRAYER_APP_WITH_SDL
  std::optional<std::string> file = sounds.file(timetable::kReminderSound);
  if (!file) return;
  double seconds = std::min(sounds.seconds(timetable::kReminderSound).value_or(kLongestSound), kLongestSound);
  constexpr int voice = platform::SoundMixer::kStreamVoice;
  platform::sdl::MixerOutput output;
  if (!output.open() || !output.start(voice, {*file, seconds}, true)) return;
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds + 1);
  while (output.state(voice) == platform::SoundOutput::State::playing && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
#else
  (void)sounds;
#endif
}

// Says each distinct line once a run.
struct SayOnce {
  std::set<std::string> said;
  void operator()(const std::string& text) {
    if (said.insert(text).second) std::cerr << "prayer-app: reminders: " << text << "\n";
  }
};

// What wakes the agent: the wall-clock time of the next reminder (a timer
// that also fires when the clock is set, and that counts the time the
// machine slept), a change in the data folder, or a minute gone by.
class Wakeups {
 public:
  explicit Wakeups(const std::string& folder)
      : timer_(::timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK)),
        changes_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    if (changes_.fd >= 0)
      ::inotify_add_watch(changes_.fd, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE);
  }

  void wait_until(double at, double now) {
    double wait = std::clamp(at - now, 0.0, kLongestWait);
    if (timer_.fd >= 0) {
      double due = now + wait;
      itimerspec wake_at{};
      wake_at.it_value.tv_sec = time_t(std::floor(due));
      wake_at.it_value.tv_nsec = long((due - std::floor(due)) * 1e9);
      if (wake_at.it_value.tv_sec == 0 && wake_at.it_value.tv_nsec == 0) wake_at.it_value.tv_nsec = 1;
      ::timerfd_settime(timer_.fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &wake_at, nullptr);
    }
    pollfd fds[] = {{timer_.fd, POLLIN, 0}, {changes_.fd, POLLIN, 0}};
    ::poll(fds, 2, int(std::ceil(wait * 1000)) + 50);
    drain(timer_.fd);
    drain(changes_.fd);
  }

 private:
  static void drain(int fd) {
    char buffer[4096];
    if (fd >= 0)
      while (::read(fd, buffer, sizeof buffer) > 0) {
      }
  }
  platform::Fd timer_, changes_;
};

int run_agent(const std::string& folder) {
  namespace desktop = platform::desktop;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    // Its folder is gone: so is the reason for its autostart entry.
    std::cerr << "prayer-app: reminders: there is no data folder " << folder << "\n";
    desktop::remove_autostart(folder);
    return 1;
  }
  auto lock = desktop::AgentLock::take(folder);
  if (!lock) {
    if (desktop::agent_running(folder)) {
      std::cout << "prayer-app: the reminders for " << folder << " are already running\n";
      return 0;
    }
    std::cerr << "prayer-app: reminders: cannot lock " << folder << "/reminders.lock\n";
    return 1;
  }
  platform::FileIniStorage ini(folder);
  platform::desktop::DesktopNotifications notifications("Prayer");
  ContentPacks content(folder);
  platform::SoundFiles sounds(content.sound_dirs());
  SayOnce say;
  Wakeups wakeups(folder);
  timetable::ReminderLedger ledger(platform::desktop::read_done_until(folder).value_or(wall_now()));
  for (;;) {
    double now = wall_now();
    if (core::stored_notifications_switch(ini) != 1) {
      desktop::remove_autostart(folder);  // switched off, perhaps in the file: it need not start again
      return 0;
    }
    timetable::Choices c = timetable::read_choices(ini, std::ref(say));
    std::optional<platform::ZoneOffset> zone = c.place ? platform::time_zone(c.place->timezone) : std::nullopt;
    double next = now + kLongestWait;
    if (zone) {
      double done = ledger.done_until();
      for (const timetable::Reminder& r : ledger.take_due(c, *zone, now)) {
        timetable::ReminderText text = timetable::reminder_text(r, c, *zone);
        notifications.notify(text.title, text.body);
        if (content.refresh()) sounds.set_folders(content.sound_dirs());
        play_reminder_sound(sounds);
      }
      if (ledger.done_until() != done) platform::desktop::write_done_until(folder, ledger.done_until());
      next = ledger.next_due(c, *zone, now).value_or(next);
    }
    wakeups.wait_until(next, now);
  }
}

}  // namespace

int run_reminders_command(const std::vector<std::string>& args) {
  std::string folder;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--reminders") continue;
    if (args[i] == "--data-dir" && i + 1 < args.size()) {
      folder = args[++i];
      continue;
    }
    std::cerr << "prayer-app: usage: prayer-app --reminders [--data-dir DIR]\n";
    return 2;
  }
  if (folder.empty()) folder = default_settings_folder();
  return run_agent(folder);
}
#endif

}  // namespace app
