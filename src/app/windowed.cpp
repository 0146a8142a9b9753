// The app in a window: the windowed platform's services and the frame loop.
//
// Each frame: gather the window's events into the pointer and keys (or
// take the script's input), run the world's frame, draw its display list
// and the toast, present, then sleep until the next frame is due.
#include "app/windowed.hpp"

#include <filesystem>
#include <iostream>

#include "app/paths.hpp"

namespace app {

std::string default_settings_folder() {
  if (std::string folder = user_data_folder(); !folder.empty()) return folder;
  std::error_code ec;
  std::string folder = (std::filesystem::temp_directory_path(ec) / "prayer-app").string();
  std::filesystem::create_directories(folder, ec);
  std::cerr << "prayer-app: no per-user data folder (neither $XDG_DATA_HOME nor $HOME names one that can be made); "
               "settings go to " << folder << "\n";
  return folder;
}

}  // namespace app

#ifndef PRAYER_APP_WITH_SDL

#include <stdexcept>

namespace app {
int run_windowed(const WindowOptions&) {
  std::cerr << "prayer-app: this build has no window; use --headless\n";
  return 2;
}
}  // namespace app

#else

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <thread>

#include "app/content_packs.hpp"
#include "app/fetch_ahead.hpp"
#include "app/frame_step.hpp"
#include "app/script_player.hpp"
#include "platform/desktop/agent_files.hpp"
#include "platform/frame_schedule.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/ini_file.hpp"
#include "platform/sdl/desktop_services.hpp"
#include "platform/sdl/frame_decoder.hpp"
#include "platform/sdl/frame_stats.hpp"
#include "platform/sdl/mixer_output.hpp"
#include "platform/sdl/window.hpp"
#include "platform/sound_mixer.hpp"
#include "platform/test_ads.hpp"
#include "platform/toast.hpp"
#include "platform/utf8.hpp"
#include "text/arabic.hpp"

namespace app {
namespace {

namespace sdl = platform::sdl;
using Clock = std::chrono::steady_clock;

constexpr std::u32string_view kSettingsNotSaved = U"تعذر حفظ الإعدادات";  // the settings could not be saved
constexpr std::chrono::milliseconds kSettingsSaveInterval{1000};

// A message of the app's own in the form the text drawer takes.
std::string shaped(std::u32string_view text) { return platform::encode_utf8(text::adjust_arabic_text(text)); }

double ms_of(Clock::time_point t) { return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count(); }
Clock::time_point time_of(double ms) {
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms)));
}

// Reminders while the window is open: the data folder's agent shows them
// as desktop notifications when it runs, else the window's own toast does.
class WindowReminders : public platform::Notifications {
 public:
  WindowReminders(std::string folder, platform::ToastMessages& toast) : folder_(std::move(folder)), toast_(toast) {}
  void notify(const std::string& title, const std::string& body) override {
    if (platform::desktop::agent_running(folder_)) return;
    toast_.show(shaped(platform::decoded_utf8(title + "، " + body)));
  }

 private:
  std::string folder_;
  platform::ToastMessages& toast_;
};

// Keeps the reminders agent and its autostart entry in step with the
// notification switch: on at start, the agent is started if it is not
// running; at each change, both are put in place or taken away.
class ReminderSwitch {
 public:
  explicit ReminderSwitch(std::string folder) : folder_(std::move(folder)) {}

  void follow(double on) {
    if (known_ && on == on_) return;
    bool change = known_;
    known_ = true;
    on_ = on;
    namespace desktop = platform::desktop;
    std::error_code ec;
    std::string program = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (on == 1) {
      if (!program.empty() && !desktop::install_autostart(program, folder_))
        std::cerr << "prayer-app: cannot write the reminders' autostart entry " << desktop::autostart_entry(folder_)
                  << "\n";
      if (!program.empty() && !desktop::agent_running(folder_) && !desktop::start_agent(program, folder_))
        std::cerr << "prayer-app: cannot start the reminders (" << program << " --reminders)\n";
    } else if (change) {
      desktop::stop_agent(folder_);
      desktop::remove_autostart(folder_);
    }
  }

 private:
  std::string folder_;
  bool known_ = false;
  double on_ = 0;
};

// The app in this run, everything but the window: its data, the window
// platform's services, the frame step with its world, and the decoder of
// its pictures.
struct WindowedApp {
  explicit WindowedApp(LoadedRun loaded_run);

  LoadedRun loaded;
  const AppData& data;
  double fps;
  ContentPacks content;
  sdl::FrameDecoder decoder;
  platform::SoundFiles sound_files;
  sdl::MixerOutput sound_output;
  platform::SoundMixer audio;
  platform::FileIniStorage ini;
  platform::Canvas canvas;
  sdl::SystemBrowser browser;
  platform::ToastMessages toast;
  platform::WallClock clock;
  platform::TestModeAds test_ads;
  platform::CallLog ads_log;
  platform::RecordingAds ads;
  WindowReminders reminders;
  ReminderSwitch reminder_switch;
  std::optional<ScriptPlayer> script;
  std::unique_ptr<FrameStep> step;
  FetchAhead fetch_ahead;
};

// The packs' sounds and pictures come before the shipped ones. The decoder
// starts at once on the first screen's pictures. Making the world plays no
// sound (sounds start in frames) and touches none of SDL.
WindowedApp::WindowedApp(LoadedRun loaded_run)
    : loaded(std::move(loaded_run)),
      data(*loaded.data),
      fps(loaded.fps),
      content(loaded.data_dir),
      decoder(data.art),
      sound_files(content.sound_dirs()),
      audio(sound_files, &sound_output, fps),
      ini(loaded.data_dir),
      canvas(data.art),
      toast(fps),
      clock(fps),
      // The advertising service in test mode; a script's ad-report lines
      // reach the app through the recorder in front of it, whose log nobody
      // reads.
      test_ads(std::chrono::milliseconds(loaded.config.ads.answer_after_ms)),
      ads(ads_log),
      reminders(loaded.data_dir, toast),
      reminder_switch(loaded.data_dir),
      fetch_ahead(data) {
  decoder.set_art_dirs(content.art_dirs());
  // A settings file that cannot be saved is said on standard error with
  // its reason, and to the user in a toast; the run goes on with the
  // values in memory.
  ini.on_write_error([this](const std::string&) { toast.show(shaped(kSettingsNotSaved)); });
  // A value written on every frame (the recitation counter) is saved once
  // a second, and whatever is held back at the end of the run.
  ini.save_at_most_every(kSettingsSaveInterval);
  ads.pass_on_to(&test_ads);
  if (loaded.script)
    script.emplace(std::move(*loaded.script), ScriptPlayer::Hooks{ads, [this] { audio.finish_playing(); }, [this](std::int64_t local) { clock.set(utc_of_local_time(ini, local)); }, {}});
  test_ads.serve_while([this] { return step && core::globals(step->world()).adsOffOn == 1; });
  step = std::make_unique<FrameStep>(
      data, loaded.config, fps,
      StepServices{.canvas = canvas, .audio = audio, .ini = ini, .browser = browser, .messages = toast, .ads = ads,
                   .toast = toast, .clock = clock, .shown_ads = &test_ads, .content = &content, .sound_files = &sound_files,
                   .notifications = &reminders});
  fetch_ahead.this_screen(step->world(), [this](platform::StripId strip, int frame) { decoder.ask(strip, frame, false); });
}

// The window's loop: at each look at the clock the frames due run on the
// window's input (or the script's), and the picture is drawn and presented
// when it changed, a picture it waited for has come, or the window asks to
// be drawn again; never while the window is hidden. The first frame, and
// the last before a screenshot, wait for every picture they draw.
class WindowLoop {
 public:
  WindowLoop(WindowedApp& app, sdl::Window& window, const WindowOptions& options)
      : app_(app), window_(window), options_(options), draw_(window.renderer()), schedule_(app.fps) {}

  int run() {
    for (bool open = true; open && !last_;) {
      Clock::time_point began = Clock::now();
      std::string screen = app_.step->world().screen_name();
      open = window_.poll_events(pointer_);
      for (int due = schedule_.due(ms_of(began)); open && due > 0 && !last_; --due) open = run_frame();
      if (!open) break;
      show();
      app_.audio.open();  // the sound device opens once the first frame is on the screen
      stats_.work(screen, Clock::now() - began);
      if (!last_) std::this_thread::sleep_until(time_of(schedule_.next_ms()));
    }
    app_.ini.flush();
    stats_.print();
    return status_;
  }

 private:
  // One frame; false when the script stopped the run. The end of the
  // script leaves its input as it is, and the run goes on to --frames N or
  // until the window is closed.
  bool run_frame() {
    rt::World& world = app_.step->world();
    stats_.frame_run(world.screen_name());
    if (app_.script) {
      ScriptPlayer::Next next = app_.script->before_frame(world);
      if (next.kind == ScriptPlayer::Next::stop) {
        std::cerr << "prayer-app: " << next.message << "\n";
        status_ = next.status;
        return false;
      }
    }
    FrameStep::Frame frame = app_.step->run(app_.script ? app_.script->input() : pointer_.input());
    pointer_.frame_done();
    if (app_.script) app_.script->frame_done();
    if (frame.art_changed) draw_.strips().set_art_dirs(app_.content.art_dirs());
    dirty_ = dirty_ || frame.changed;
    app_.ads_log.take();
    app_.reminder_switch.follow(core::globals(world).TurnOffOn);
    app_.fetch_ahead.after_frame(world, [this](platform::StripId s, int f) { draw_.strips().fetch_ahead(s, f); });
    ++frames_;
    last_ = world.ended() || (options_.frames && frames_ >= *options_.frames);
    return true;
  }

  void show() {
    const std::vector<platform::DrawOp>& ops = app_.step->draws();
    bool complete = frames_ == 1 || (last_ && options_.screenshot);
    if (complete) draw_.finish(ops);
    bool arrived = draw_.strips().take_decoded();
    bool repaint = window_.take_repaint() || arrived || complete;
    if (window_.hidden() || !(repaint || dirty_)) {
      if (warming_) warming_ = draw_.warm_up(std::chrono::microseconds(1500));  // glyphs ahead, while resting
      return;
    }
    draw_.draw(ops);
    if (last_ && options_.screenshot && !window_.save_screenshot(*options_.screenshot)) {
      std::cerr << "prayer-app: cannot save the screenshot " << *options_.screenshot << " (" << sdl::last_error()
                << ")\n";
      status_ = 1;
    }
    window_.present();
    stats_.frame_presented();
    app_.fetch_ahead.drawn(app_.step->world(), ops);
    draw_.frame_done();
    dirty_ = false;
  }

  WindowedApp& app_;
  sdl::Window& window_;
  const WindowOptions& options_;
  sdl::Renderer& draw_;
  platform::PointerInput pointer_;
  platform::FrameSchedule schedule_;
  sdl::FrameStats stats_;
  long frames_ = 0;
  int status_ = 0;
  bool dirty_ = true, warming_ = true, last_ = false;
};

// Pictures, textures and text surfaces of more than 128 KiB get memory of
// their own from the system and give it back when freed. Left to itself
// glibc raises that threshold to the largest block freed so far (a
// full-screen picture), and the pictures decoded after it then come from
// the heap, which keeps what they leave: about 4 MiB more at the peak of a
// tour of every screen.
void give_large_blocks_back() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

// The app loads first (a problem with its data is said before any window
// shows), and the first screen's pictures decode while SDL opens the
// window.
int run(const WindowOptions& options) {
  give_large_blocks_back();
  auto loaded_run = load_run(options, default_settings_folder);
  if (!loaded_run) return 2;
  WindowedApp app(std::move(*loaded_run));
  std::string error;
  std::unique_ptr<sdl::Window> window = sdl::Window::open(options.fullscreen, error);
  if (!window) {
    std::cerr << "prayer-app: " << error << "\n";
    return 1;
  }
  window->draw_with(app.data.art, app.decoder, app.content.art_dirs());
  return WindowLoop(app, *window, options).run();
}

}  // namespace

int run_windowed(const WindowOptions& options) {
  try {
    return run(options);
  } catch (const std::exception& e) {
    std::cerr << "prayer-app: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace app

#endif
