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

#include <filesystem>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <thread>

#include "app/content_packs.hpp"
#include "app/fetch_ahead.hpp"
#include "app/paths.hpp"
#include "app/script_player.hpp"
#include "core/theme.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/ini_file.hpp"
#include "platform/sdl/desktop_services.hpp"
#include "platform/sdl/frame_decoder.hpp"
#include "platform/sdl/frame_schedule.hpp"
#include "platform/sdl/frame_stats.hpp"
#include "platform/sdl/mixer_output.hpp"
#include "platform/sound_mixer.hpp"
#include "platform/sdl/window.hpp"
#include "platform/test_ads.hpp"
#include "platform/toast.hpp"
#include "platform/utf8.hpp"
#include "text/arabic.hpp"

namespace app {
namespace {

namespace sdl = platform::sdl;

constexpr std::u32string_view kSettingsNotSaved = U"تعذر حفظ الإعدادات";  // the settings could not be saved
constexpr std::chrono::milliseconds kSettingsSaveInterval{1000};

// A message of the app's own in the form the text drawer takes.
std::string shaped(std::u32string_view text) { return platform::encode_utf8(text::adjust_arabic_text(text)); }

// What the window shows: the frame's draw record, the test advertisements
// and the toast. An unchanged picture is neither drawn nor presented again;
// telling costs a comparison, and keeping it a copy made only when it
// changed.
struct Picture {
  std::vector<platform::DrawOp> ops;
  platform::TestModeAds::Look ads;
  int theme = 0;
  std::optional<std::string> toast;
  double toast_opacity = 0;

  using Toast = std::optional<platform::ToastMessages::Showing>;
  bool same(const std::vector<platform::DrawOp>& o, const platform::TestModeAds::Look& a, int t, const Toast& ts) const {
    return o == ops && a == ads && t == theme && ts.has_value() == toast.has_value() &&
           (!ts || (ts->text == *toast && ts->opacity == toast_opacity));
  }
  void keep(const std::vector<platform::DrawOp>& o, const platform::TestModeAds::Look& a, int t, const Toast& ts) {
    ops = o;
    ads = a;
    theme = t;
    toast = ts ? std::optional<std::string>(ts->text) : std::nullopt;
    toast_opacity = ts ? ts->opacity : 0;
  }
};

// The app in this run, everything but the window: its data, services,
// world and the decoder of its pictures.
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
  platform::TestModeAds test_ads;
  platform::CallLog ads_log;
  platform::RecordingAds ads;
  std::optional<ScriptPlayer> script;
  std::unique_ptr<rt::World> world;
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
      // The advertising service in test mode; a script's ad-report lines
      // reach the app through the recorder in front of it, whose log nobody
      // reads.
      test_ads(std::chrono::milliseconds(loaded.config.ads.answer_after_ms)),
      ads(ads_log),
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
    script.emplace(std::move(*loaded.script), ScriptPlayer::Hooks{ads, [this] { audio.finish_playing(); }, {}});
  rt::Services services{canvas, audio, ini, browser, toast, ads, platform::DisplaySize{}};
  test_ads.serve_while([this] { return world && core::globals(*world).adsOffOn == 1; });
  world = start_app(data, services, loaded.config, fps);
  content.show_in(*world);
  fetch_ahead.this_screen(*world, [this](platform::StripId strip, int frame) { decoder.ask(strip, frame, false); });
}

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

int run(const WindowOptions& options) {
  give_large_blocks_back();
  sdl::FrameStats stats;
  std::unique_ptr<sdl::Window> window;
  auto open_window = [&] {
    std::string error;
    window = sdl::Window::open(options.fullscreen, error);
    if (!window) std::cerr << "prayer-app: " << error << "\n";
    return window != nullptr;
  };
  // The app loads first (a problem with its data is said before any
  // window shows), and the first screen's pictures decode while SDL opens
  // the window.
  auto loaded_run = load_run(options, default_settings_folder);
  if (!loaded_run) return 2;
  WindowedApp app(std::move(*loaded_run));
  if (!open_window()) return 1;
  auto& [loaded, data, fps, content, decoder, sound_files, sound_output, audio, ini, canvas, browser, toast, test_ads, ads_log, ads,
         script, world, fetch_ahead] = app;
  window->draw_with(data.art, decoder, content.art_dirs());
  platform::PointerInput pointer;
  sdl::Renderer& draw = window->renderer();
  auto fetch_texture = [&](platform::StripId strip, int frame) { draw.strips().fetch_ahead(strip, frame); };
  sdl::FrameSchedule schedule(fps, sdl::FrameSchedule::Clock::now());
  Picture shown;
  bool warming = true;
  long frames = 0;
  int status = 0;
  for (bool open = true; open;) {
    auto began = sdl::FrameSchedule::Clock::now();
    open = window->poll_events(pointer);
    if (!open) break;
    // The end of the script leaves its input as it is; the run goes on to
    // --frames N or until the window is closed.
    if (script) {
      ScriptPlayer::Next next = script->before_frame(*world);
      if (next.kind == ScriptPlayer::Next::stop) {
        std::cerr << "prayer-app: " << next.message << "\n";
        status = next.status;
        break;
      }
    }
    const std::string& screen = world->screen_name();
    rt::ScreenId screen_before = world->screen();
    // While the full-screen advertisement covers the screen the input is
    // its own, and the app gets none.
    const platform::Input& given = script ? script->input() : pointer.input();
    platform::Input nothing;
    nothing.move_to(given.x, given.y);
    world->run_frame(test_ads.take_input(given) ? nothing : given);
    pointer.frame_done();
    ini.save_due();
    if (script) script->frame_done();
    // A pack installed or removed meanwhile is taken at a screen change.
    if (content.take_changes(*world, screen_before, sound_files)) draw.strips().set_art_dirs(content.art_dirs());
    ads_log.take();
    ++frames;
    fetch_ahead.after_frame(*world, fetch_texture);

    // Drawn and presented only when the picture changed, a picture it
    // waited for has come, or the window asks to be drawn again; never
    // while the window is hidden. The first frame, and the last before a
    // screenshot, wait for every picture they draw.
    bool last = world->ended() || (options.frames && frames >= *options.frames);
    bool complete = frames == 1 || (last && options.screenshot);
    const std::vector<platform::DrawOp>& ops = canvas.ops();
    platform::TestModeAds::Look ad_look = test_ads.look();
    int theme = core::theme_frame(*world);
    if (complete) draw.finish(ops, ad_look, theme);
    bool arrived = draw.strips().take_decoded();
    Picture::Toast message = toast.showing(sdl::FrameSchedule::Clock::now());
    bool repaint = window->take_repaint() || arrived || complete;
    if (!window->hidden() && (repaint || !shown.same(ops, ad_look, theme, message))) {
      draw.draw(ops);
      draw.draw_test_ads(ad_look, theme);
      if (message) draw.draw_toast(message->text, message->opacity);
      if (last && options.screenshot && !window->save_screenshot(*options.screenshot)) {
        std::cerr << "prayer-app: cannot save the screenshot " << *options.screenshot << " (" << sdl::last_error()
                  << ")\n";
        status = 1;
      }
      window->present();
      stats.frame_presented();
      fetch_ahead.drawn(*world, ops);
      shown.keep(ops, ad_look, theme, message);
      draw.frame_done();
    } else if (warming) {
      // A frame that draws nothing renders a few glyphs ahead.
      warming = draw.warm_up(std::chrono::microseconds(1500));
    }
    // The sound device is opened once the first frame is on the screen.
    audio.open();
    auto done = sdl::FrameSchedule::Clock::now();
    stats.frame(screen, done - began);
    if (last) break;
    std::this_thread::sleep_until(schedule.frame_done(done));
  }
  ini.flush();
  stats.print();
  return status;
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
