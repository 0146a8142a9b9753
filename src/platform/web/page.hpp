// The page the app runs in: its canvas, and the mouse, touch, keyboard and
// focus events turned into the app's pointer and keys through Emscripten's
// html5 API; the browser's back button counts as the Escape key (as a
// phone's back key does in the window). The frame loop is the app's own;
// this only serves it.
#pragma once

#include <emscripten/html5.h>

#include <functional>
#include <utility>

#include "platform/pointer_input.hpp"
#include "platform/screen.hpp"

namespace platform::web {

class Page {
 public:
  static constexpr int kWidth = kScreenWidth, kHeight = kScreenHeight;
  static constexpr const char* kCanvas = "#screen";

  // Sets up the canvas and starts listening.
  Page();
  ~Page();
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // Takes in what the page gathered outside the html5 events (the back
  // button) before a frame.
  void poll();
  PointerInput& pointer() { return pointer_; }
  // A tap at a screen point from the page's accessible mirror: a press and
  // a release as a finger of its own makes them, through the same pointer.
  void tap(double x, double y);
  // Called on each pointer or key event the page takes.
  void on_input(std::function<void()> hook) { on_input_ = std::move(hook); }

 private:
  static EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* page);
  static EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* page);
  static EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void* page);
  static EM_BOOL on_blur(int type, const EmscriptenFocusEvent* e, void* page);
  static EM_BOOL on_visibility(int type, const EmscriptenVisibilityChangeEvent* e, void* page);
  // A point of the page (CSS pixels from the viewport's corner) on the screen.
  static std::pair<double, double> on_screen(double client_x, double client_y);
  static Page& of(void* page);

  PointerInput pointer_;
  std::function<void()> on_input_;
};

}  // namespace platform::web
