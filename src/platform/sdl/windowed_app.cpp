// The app in a window: SDL2 set-up, the services, and the frame loop.
//
// Each frame: gather the window's events into the pointer and keys (or
// take the script's input), run the world's frame, draw its display list
// and the toast, present, then sleep until the next frame is due.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <iostream>
#include <thread>

#include "app/app_data.hpp"
#include "app/config.hpp"
#include "app/paths.hpp"
#include "app/script.hpp"
#include "app/script_player.hpp"
#include "app/windowed.hpp"
#include "platform/ini_file.hpp"
#include "platform/sdl/desktop_services.hpp"
#include "platform/sdl/frame_schedule.hpp"
#include "platform/sdl/frame_stats.hpp"
#include "platform/sdl/mixer_audio.hpp"
#include "platform/sdl/pointer_input.hpp"
#include "platform/sdl/renderer.hpp"

namespace platform::sdl {
namespace {

constexpr int kWidth = rt::World::kWidth, kHeight = rt::World::kHeight;
constexpr const char* kTitle = "Prayer";
// The folder SDL_GetPrefPath gives for app.ini, by organisation and app.
constexpr const char* kPrefOrg = "prayer";
constexpr const char* kPrefApp = "prayer-app";
// A window that does not fit the display at 1:1 opens at this share of it.
constexpr double kShareOfSmallDisplay = 0.9;

// SDL with its image and font libraries, for the length of a run.
struct Libraries {
  bool ok = false;
  Libraries() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches only
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!ok) return;
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) std::cerr << "prayer-app: no fonts (" << TTF_GetError() << "); text is not drawn\n";
  }
  ~Libraries() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
};

// The folder of app.ini: the one asked for, else the per-user data folder.
std::optional<std::string> settings_folder(const app::WindowOptions& options) {
  std::error_code ec;
  if (options.data_dir) {
    std::filesystem::create_directories(*options.data_dir, ec);
    if (options.data_dir->empty() || !std::filesystem::is_directory(*options.data_dir, ec)) {
      std::cerr << "prayer-app: cannot use the data folder " << *options.data_dir << "\n";
      return std::nullopt;
    }
    return *options.data_dir;
  }
  if (char* pref = SDL_GetPrefPath(kPrefOrg, kPrefApp)) {
    std::string folder = pref;
    SDL_free(pref);
    return folder;
  }
  std::string folder = (std::filesystem::temp_directory_path(ec) / kPrefApp).string();
  std::filesystem::create_directories(folder, ec);
  std::cerr << "prayer-app: no per-user data folder (" << SDL_GetError() << "); settings go to " << folder << "\n";
  return folder;
}

WindowPtr open_window(bool fullscreen) {
  double scale = 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && (usable.w < kWidth || usable.h < kHeight))
    scale = kShareOfSmallDisplay * std::min(double(usable.w) / kWidth, double(usable.h) / kHeight);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  WindowPtr w(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(kWidth * scale),
                               int(kHeight * scale), flags));
  if (w) SDL_SetWindowMinimumSize(w.get(), kWidth / 4, kHeight / 4);
  return w;
}

// The software renderer draws into the window's own framebuffer. SDL would
// otherwise put a GL texture behind that framebuffer, loading a GL driver
// (about 60 MB under Xvfb's llvmpipe) for no gain. The environment may
// still ask for it.
RendererPtr open_software_renderer(SDL_Window* window) {
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  return RendererPtr(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

// Any renderer SDL offers (it prefers a GPU one), else the software one;
// $SDL_RENDER_DRIVER=software asks for the latter. No vsync: the frame loop
// paces itself.
RendererPtr open_renderer(SDL_Window* window) {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  bool software = asked && SDL_strcasecmp(asked, "software") == 0;
  RendererPtr r(software ? nullptr : SDL_CreateRenderer(window, -1, 0));
  if (!r) r = open_software_renderer(window);
  if (r) SDL_RenderSetLogicalSize(r.get(), kWidth, kHeight);
  return r;
}

// Saves the screen area of the window (read before presenting): BMP for a
// name ending in .bmp, PNG otherwise.
bool save_screenshot(SDL_Renderer* renderer, const std::string& path) {
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer, &viewport);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer, &sx, &sy);
  int w = int(viewport.w * sx + 0.5f), h = int(viewport.h * sy + 0.5f);
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!shot || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0)
    return false;
  bool bmp = path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".bmp") == 0;
  return (bmp ? SDL_SaveBMP(shot.get(), path.c_str()) : IMG_SavePNG(shot.get(), path.c_str())) == 0;
}

std::optional<rt::Key> key_of(const SDL_Keysym& k) {
  switch (k.sym) {
    case SDLK_r:
      return rt::Key::R;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // a phone's back key
      return rt::Key::Escape;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return rt::Key::Enter;
    default:
      return std::nullopt;
  }
}

// Feeds one window event to the pointer; false when the window closes.
bool handle(const SDL_Event& e, PointerInput& pointer, Renderer& draw) {
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        pointer.down(PointerInput::kMouse, e.button.x, e.button.y);
      else
        pointer.up(PointerInput::kMouse, e.button.x, e.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) pointer.move(PointerInput::kMouse, e.motion.x, e.motion.y);
      break;
    // Finger positions arrive as fractions of the screen area.
    case SDL_FINGERDOWN:
      pointer.down(e.tfinger.fingerId, e.tfinger.x * kWidth, e.tfinger.y * kHeight);
      break;
    case SDL_FINGERMOTION:
      pointer.move(e.tfinger.fingerId, e.tfinger.x * kWidth, e.tfinger.y * kHeight);
      break;
    case SDL_FINGERUP:
      pointer.up(e.tfinger.fingerId, e.tfinger.x * kWidth, e.tfinger.y * kHeight);
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat)
        if (auto k = key_of(e.key.keysym)) pointer.key(*k);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer.cancel();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      draw.drop_all();
      break;
    default:
      break;
  }
  return true;
}

int run(const app::WindowOptions& options) {
  std::unique_ptr<app::AppData> data;
  core::Config config;
  std::vector<app::Command> commands;
  try {
    data = app::load_app_data(app::asset_dir());
    config = app::load_config(options.config.value_or(app::default_config_path()));
    if (options.script) {
      auto text = app::read_script_text(*options.script);
      if (!text) {
        std::cerr << "prayer-app: cannot read the script " << *options.script << "\n";
        return 2;
      }
      commands = app::parse_script(*text);
    }
  } catch (const std::exception& e) {
    std::cerr << "prayer-app: " << e.what() << "\n";
    return 2;
  }
  double fps = options.fps.value_or(config.frame_rate);
  auto folder = settings_folder(options);
  if (!folder) return 2;

  Libraries libraries;
  if (!libraries.ok) {
    std::cerr << "prayer-app: cannot start SDL (" << SDL_GetError() << ")\n";
    return 1;
  }
  WindowPtr window = open_window(options.fullscreen);
  RendererPtr renderer = window ? open_renderer(window.get()) : nullptr;
  if (!renderer) {
    std::cerr << "prayer-app: cannot open a window (" << SDL_GetError() << ")\n";
    return 1;
  }

  SoundFiles sound_files(data->art, app::sound_dirs());
  MixerAudio audio(sound_files, fps);
  FileIniStorage ini(*folder);
  Canvas canvas(data->art);
  SystemBrowser browser;
  ToastMessages toast;
  CallLog ads_log;
  RecordingAds ads(ads_log);  // a stand-in until the advertising service is built
  Renderer draw(renderer.get(), data->art, {app::asset_dir() + "/art", app::generated_dir() + "/art"});
  std::optional<app::ScriptPlayer> script;
  if (options.script)
    script.emplace(std::move(commands), app::ScriptPlayer::Hooks{ads, [&] { audio.finish_playing(); }, {}});
  FrameStats stats;

  rt::Services services{canvas, audio, ini, browser, toast, ads, DisplaySize{}};
  std::unique_ptr<rt::World> world = app::start_app(*data, services, config, fps);
  PointerInput pointer;
  FrameSchedule schedule(fps, FrameSchedule::Clock::now());
  long frames = 0;
  int status = 0;
  for (bool open = true; open;) {
    auto began = FrameSchedule::Clock::now();
    for (SDL_Event e; SDL_PollEvent(&e);) open = handle(e, pointer, draw) && open;
    if (!open) break;
    if (script) {
      if (auto error = script->before_frame(*world)) {
        std::cerr << "prayer-app: " << *error << "\n";
        status = 3;
        break;
      }
    }
    std::string screen = world->screen_name();
    world->run_frame(script ? script->input() : pointer.input());
    pointer.frame_done();
    if (script) script->frame_done();
    ads_log.take();
    ++frames;

    draw.draw(canvas.ops());
    if (auto t = toast.showing(FrameSchedule::Clock::now())) draw.draw_toast(t->text, t->opacity);
    bool last = world->ended() || (options.frames && frames >= *options.frames);
    if (last && options.screenshot && !save_screenshot(renderer.get(), *options.screenshot)) {
      std::cerr << "prayer-app: cannot save the screenshot " << *options.screenshot << " (" << SDL_GetError() << ")\n";
      status = 1;
    }
    SDL_RenderPresent(renderer.get());
    stats.first_present();
    draw.frame_done();
    auto now = FrameSchedule::Clock::now();
    stats.frame(screen, now - began);
    if (last) break;
    std::this_thread::sleep_until(schedule.frame_done(now));
  }
  stats.print();
  return status;
}

}  // namespace
}  // namespace platform::sdl

namespace app {

int run_windowed(const WindowOptions& options) {
  try {
    return platform::sdl::run(options);
  } catch (const std::exception& e) {
    std::cerr << "prayer-app: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace app
