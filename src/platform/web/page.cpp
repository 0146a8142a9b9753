#include "platform/web/page.hpp"

#include <cstring>
#include <optional>

#include "platform/web/browser_calls.hpp"

namespace platform::web {
namespace {

constexpr unsigned short kLeftButton = 0;
// The mirror's finger: no id the browser gives a touch.
constexpr std::int64_t kMirrorFinger = PointerInput::kMouse + 1;
const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

// The browser reports the character typed, so R is matched in both cases to work with Shift or
// Caps Lock.
std::optional<Key> key_of(const char* key) {
  if (std::strcmp(key, "r") == 0 || std::strcmp(key, "R") == 0) return Key::R;
  if (std::strcmp(key, "Escape") == 0) return Key::Escape;
  if (std::strcmp(key, "Enter") == 0) return Key::Enter;
  return std::nullopt;
}

}  // namespace

Page::Page() {
  web_page_open(kCanvas, kWidth, kHeight);
  // A press starts on the canvas; the move and the release are followed
  // over the whole window, so a drag that leaves the canvas still ends.
  emscripten_set_mousedown_callback(kCanvas, this, true, on_mouse);
  emscripten_set_mousemove_callback(kWindow, this, false, on_mouse);
  emscripten_set_mouseup_callback(kWindow, this, false, on_mouse);
  // Touches stay with the element they started on. Taking them (true)
  // keeps the browser from scrolling, zooming and making mouse events of them.
  emscripten_set_touchstart_callback(kCanvas, this, true, on_touch);
  emscripten_set_touchmove_callback(kCanvas, this, true, on_touch);
  emscripten_set_touchend_callback(kCanvas, this, true, on_touch);
  emscripten_set_touchcancel_callback(kCanvas, this, true, on_touch);
  emscripten_set_keydown_callback(kWindow, this, true, on_key);
  emscripten_set_blur_callback(kWindow, this, true, on_blur);
  emscripten_set_visibilitychange_callback(this, true, on_visibility);
}

// Emscripten drops every html5 listener of the module here, not only those of this object. They
// hold a raw pointer to it, so they must not outlive it.
Page::~Page() { emscripten_html5_remove_all_event_listeners(); }

void Page::poll() {
  if (web_take_back()) pointer_.key(Key::Escape);
}

void Page::tap(double x, double y) {
  pointer_.down(kMirrorFinger, x, y);
  pointer_.up(kMirrorFinger, x, y);
  if (on_input_) on_input_();
}

// The page of an event, told that input came.
Page& Page::of(void* page) {
  Page& p = *static_cast<Page*>(page);
  if (p.on_input_) p.on_input_();
  return p;
}

std::pair<double, double> Page::on_screen(double client_x, double client_y) {
  double left = 0, top = 0, width = 0, height = 0;
  web_canvas_rect(&left, &top, &width, &height);
  // A canvas without a size, or with a NaN one, would make the division below meaningless, so the
  // point becomes the corner.
  if (!(width > 0) || !(height > 0)) return {0, 0};
  // With the canvas 240 CSS pixels wide and its left edge at 100, a client x of 220 gives (220 -
  // 100) * 480 / 240 = 240, the middle of the screen.
  return {(client_x - left) * kWidth / width, (client_y - top) * kHeight / height};
}

EM_BOOL Page::on_mouse(int type, const EmscriptenMouseEvent* e, void* page) {
  PointerInput& pointer = of(page).pointer_;
  auto [x, y] = on_screen(double(e->clientX), double(e->clientY));
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (e->button != kLeftButton) return false;
      pointer.down(PointerInput::kMouse, x, y);
      return true;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (e->button == kLeftButton) pointer.up(PointerInput::kMouse, x, y);
      return false;
    default:
      pointer.move(PointerInput::kMouse, x, y);
      return false;
  }
}

EM_BOOL Page::on_touch(int type, const EmscriptenTouchEvent* e, void* page) {
  PointerInput& pointer = of(page).pointer_;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that did not change in this event; passing those on would
    // release or move the wrong finger.
    if (!t.isChanged) continue;
    auto [x, y] = on_screen(double(t.clientX), double(t.clientY));
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
      pointer.down(t.identifier, x, y);
    else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
      pointer.move(t.identifier, x, y);
    else if (type == EMSCRIPTEN_EVENT_TOUCHEND)
      pointer.up(t.identifier, x, y);
    else
      pointer.cancel(t.identifier);
  }
  return true;
}

EM_BOOL Page::on_key(int, const EmscriptenKeyboardEvent* e, void* page) {
  std::optional<Key> k = key_of(e->key);
  if (!k || e->ctrlKey || e->altKey || e->metaKey) return false;
  // Enter on a control of the mirror presses that control (its click).
  if (*k == Key::Enter && web_focus_on_control()) return false;
  if (!e->repeat) of(page).pointer_.key(*k);
  return true;
}

EM_BOOL Page::on_blur(int, const EmscriptenFocusEvent*, void* page) {
  // This goes around of(), so losing focus lets the pointer go without counting as input.
  static_cast<Page*>(page)->pointer_.cancel();
  return false;
}

EM_BOOL Page::on_visibility(int, const EmscriptenVisibilityChangeEvent* e, void* page) {
  if (e->hidden) static_cast<Page*>(page)->pointer_.cancel();
  return false;
}

}  // namespace platform::web
