/*
 * Draws the title strip by the screen row's title number and the other images by the frame of the
 * current theme. While the button is held the strip also creates markers, which follow the pointer
 * on each update.
 */
#include "core/furniture.hpp"

#include "core/object_types.hpp"
#include "core/screens.hpp"
#include "core/theme.hpp"

namespace core {
void Hud::update(rt::World& w) {
  // A row without a title leaves Room, and so the drawn strip, unchanged.
  if (auto title = screen_row(w).title) Room = *title;
}

void Hud::draw(rt::World& w) {
  w.canvas().sprite(sprite, static_cast<int>(Room), rt::World::kWidth / 2.0, rt::World::kHeight / 2.0 - 326);
  if (w.input().held) w.create(type::Scroll_Tab, w.input().x, w.input().y);
}

void RoomsSwitchBack::create(rt::World& w) { w.create(type::image, rt::World::kWidth / 2.0, rt::World::kHeight / 2.0); }

void ThemedImage::draw(rt::World& w) { w.canvas().sprite(sprite, theme_frame(w), x, y); }

void Foreground::draw(rt::World& w) {
  w.canvas().sprite(sprite, theme_frame(w), rt::World::kWidth / 2.0, rt::World::kHeight / 2.0);
}

void PointerMarker::create(rt::World&) {
  if (expires_) timer = 5;
}

void PointerMarker::update(rt::World& w) {
  x = w.input().x;
  y = w.input().y;
}

}  // namespace core
