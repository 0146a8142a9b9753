#include "platform/sdl/window.hpp"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "platform/sdl/png_files.hpp"

namespace platform::sdl {
namespace {

constexpr const char* kTitle = "Prayer";
// A window that does not fit the display at 1:1 opens at this share of it.
constexpr double kShareOfSmallDisplay = 0.9;

// SDL's drivers that show nothing: their display's size is made up, and a
// window there (for screenshots) opens at the screen's own size.
bool display_is_imaginary() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

WindowPtr open_window(bool fullscreen) {
  double scale = 1;
  SDL_Rect usable;
  if (!display_is_imaginary() && SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
      (usable.w < Window::kWidth || usable.h < Window::kHeight))
    scale = kShareOfSmallDisplay * std::min(double(usable.w) / Window::kWidth, double(usable.h) / Window::kHeight);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  WindowPtr w(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(Window::kWidth * scale),
                               int(Window::kHeight * scale), flags));
  if (w) SDL_SetWindowMinimumSize(w.get(), Window::kWidth / 4, Window::kHeight / 4);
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
  if (r) SDL_RenderSetLogicalSize(r.get(), Window::kWidth, Window::kHeight);
  return r;
}

std::optional<Key> key_of(const SDL_Keysym& k) {
  switch (k.sym) {
    case SDLK_r:
      return Key::R;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // a phone's back key
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return Key::Enter;
    default:
      return std::nullopt;
  }
}

bool set(const char* variable) {
  const char* v = std::getenv(variable);
  return v && *v;
}

// A video driver chosen on purpose ($SDL_VIDEODRIVER, e.g. offscreen) is
// obeyed; otherwise SDL would fall back to a window that nobody sees.
bool driver_chosen() {
  const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return driver && *driver;
}

constexpr const char* kHowElse =
    "run it from a desktop session, under xvfb-run, or without a window: prayer-app --headless --script FILE";

// Why there is no display to show the window on, if there is none.
std::optional<std::string> no_display_before_start() {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  if (!driver_chosen() && !set("DISPLAY") && !set("WAYLAND_DISPLAY"))
    return std::string("no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); ") + kHowElse;
#endif
  return std::nullopt;
}

// After SDL has started: a display was named but SDL fell back to an
// invisible driver.
std::optional<std::string> no_display_after_start() {
  const char* driver = SDL_GetCurrentVideoDriver();
  bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  if (!invisible || driver_chosen()) return std::nullopt;
  const char* display = std::getenv("DISPLAY");
  return std::string("cannot reach the display") + (display && *display ? std::string(" ") + display : "") + "; " +
         kHowElse;
}

}  // namespace

std::string last_error() { return SDL_GetError(); }

// SDL for the length of a run; the font library, which the text drawer
// loads and starts, stops before it.
Window::Libraries::Libraries() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches only
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

Window::Libraries::~Libraries() {
  SDL_Quit();
}

std::unique_ptr<Window> Window::open(bool fullscreen, std::string& error) {
  if (auto why = no_display_before_start()) {
    error = *why;
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window);
  w->libraries_ = std::make_unique<Libraries>();
  if (!w->libraries_->ok) {
    error = "cannot start SDL (" + last_error() + ")";
    return nullptr;
  }
  if (auto why = no_display_after_start()) {
    error = *why;
    return nullptr;
  }
  w->window_ = open_window(fullscreen);
  if (w->window_) w->renderer_ = open_renderer(w->window_.get());
  if (!w->renderer_) {
    error = "cannot open a window (" + last_error() + ")";
    return nullptr;
  }
  return w;
}

void Window::draw_with(const ArtManifest& art, FrameDecoder& decoder, std::vector<std::string> art_dirs) {
  draw_ = std::make_unique<Renderer>(renderer_.get(), art, decoder, std::move(art_dirs));
}

// The renderer's textures go before the renderer, the renderer before the
// window, and SDL itself last.
Window::~Window() {
  draw_.reset();
  renderer_.reset();
  window_.reset();
}

bool Window::poll_events(PointerInput& pointer) {
  bool open = true;
  for (SDL_Event e; SDL_PollEvent(&e);) open = handle(e, pointer) && open;
  return open;
}

// Feeds one window event to the pointer; false when the window closes.
bool Window::handle(const SDL_Event& e, PointerInput& pointer) {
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
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          pointer.cancel();
          break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          hidden_ = true;
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          hidden_ = false;
          repaint_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      if (draw_) draw_->drop_all();
      repaint_ = true;
      break;
    default:
      break;
  }
  return true;
}

SurfacePtr Window::read_screen() {
  // The screen area in the window's own pixels: the letterboxed viewport,
  // scaled. SDL reads back no more than the rectangle it is given, so the
  // picture gets exactly the rows and columns it was made for, whatever
  // SDL's own rounding of the viewport.
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_.get(), &viewport);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_.get(), &sx, &sy);
  SDL_Rect area{int(viewport.x * sx + 0.5f), int(viewport.y * sy + 0.5f), int(viewport.w * sx + 0.5f),
                int(viewport.h * sy + 0.5f)};
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!shot || SDL_RenderReadPixels(renderer_.get(), &area, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0)
    return nullptr;
  return shot;
}

bool Window::save_screenshot(const std::string& path) {
  SurfacePtr shot = read_screen();
  if (!shot) return false;
  bool bmp = path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".bmp") == 0;
  return bmp ? SDL_SaveBMP(shot.get(), path.c_str()) == 0 : save_png(shot.get(), path);
}

void Window::present() { SDL_RenderPresent(renderer_.get()); }


}  // namespace platform::sdl
