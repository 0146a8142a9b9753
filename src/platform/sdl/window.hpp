// The app's window on SDL2: the libraries it needs, a resizable window that
// shows the 480 x 800 screen letterboxed, its renderer, and the window's
// events turned into the app's pointer and keys. The frame loop is the
// app's own; this only serves it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/art.hpp"
#include "platform/pointer_input.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/screen.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform::sdl {

class Window {
 public:
  static constexpr int kWidth = kScreenWidth, kHeight = kScreenHeight;

  // Starts SDL and opens the window; nothing, with the reason in `error`,
  // when it cannot. It needs none of the app's data, so that the app can
  // load meanwhile.
  static std::unique_ptr<Window> open(bool fullscreen, std::string& error);
  // Makes the renderer for the app's artwork, decoded by `decoder` and
  // looked for in `art_dirs`, first one first; before the first frame.
  void draw_with(const ArtManifest& art, FrameDecoder& decoder, std::vector<std::string> art_dirs);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Feeds the events that have arrived to the pointer; false once the
  // window has been closed.
  bool poll_events(PointerInput& pointer);
  Renderer& renderer() { return *draw_; }
  // Whether the window must be drawn again whatever the app draws (it was
  // shown, uncovered, resized, or lost its textures); cleared by asking.
  bool take_repaint() { return std::exchange(repaint_, false); }
  // Hidden or minimised: nothing needs drawing.
  bool hidden() const { return hidden_; }
  // Saves the screen area as drawn so far (call before present): BMP for a
  // name ending in .bmp, PNG otherwise.
  bool save_screenshot(const std::string& path);
  void present();

 private:
  struct Libraries {
    Libraries();
    ~Libraries();
    bool ok = false;
  };
  Window() = default;
  bool handle(const SDL_Event& e, PointerInput& pointer);
  // The screen area as drawn so far, in the window's own pixels (before
  // present); nothing when the renderer cannot read it back.
  SurfacePtr read_screen();

  bool repaint_ = true, hidden_ = false;
  std::unique_ptr<Libraries> libraries_;
  WindowPtr window_;
  RendererPtr renderer_;
  std::unique_ptr<Renderer> draw_;
};

// SDL's last error, for messages.
std::string last_error();

}  // namespace platform::sdl
