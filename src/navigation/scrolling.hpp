// Scroll bars and drag scrolling. Each bar creates its slider; the slider's
// y is the screen's scroll position, which pages and lists follow. The
// slider moves when dragged, when its bar is pressed, and while the user
// drags anywhere on the screen (scroll_button).
//
// Mind the names: UpLimit is the larger y, the LOWER end of the slider's
// travel; DownLimit is the smaller y, the UPPER end, where a new slider
// starts and its content shows its beginning.
#pragma once

#include "core/registry.hpp"
#include "runtime/world.hpp"

namespace navigation {

// One of the three bar and slider pairs: the bar's strip, whose height sets
// the limits, their frames by theme (light, dark), and whether a press on
// the bar needs the drawer closed.
struct ScrollPair {
  rt::TypeId bar = 0, slider = 0;
  const char* bar_strip = nullptr;
  int bar_frame[2] = {0, 0};
  int slider_frame[2] = {0, 0};
  bool press_needs_closed_drawer = false;
};

class ScrollSlider : public rt::Instance {
 public:
  explicit ScrollSlider(const ScrollPair& pair) : pair_(pair) {}
  double UpLimit = 0, DownLimit = 0;
  double grab = 0, yy = 0, clicked = 0;

  void held(rt::World& w) override;
  void released(rt::World&) override { grab = 0; }
  void update(rt::World& w) override;
  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override;

 private:
  const ScrollPair& pair_;
};

class ScrollBar : public rt::Instance {
 public:
  explicit ScrollBar(const ScrollPair& pair) : pair_(pair) {}
  double UpLimit = 0, DownLimit = 0;
  ScrollSlider* slider = nullptr;

  void create(rt::World& w) override;
  void pressed(rt::World& w) override;
  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override;

 private:
  const ScrollPair& pair_;
};

// Copies the position of the list slider of its screen.
class Follower : public rt::Instance {
 public:
  void update(rt::World& w) override;
  void draw(rt::World&) override {}
};

// Drag scrolling: its y is the tracking point of a vertical drag, at rest
// at half the screen height; while the page viewer is open it turns pages
// instead (its x is then the press point, `once` marks a turned page).
class ScrollButton : public rt::Instance {
 public:
  static constexpr double kRestX = rt::World::kWidth / 2.0, kRestY = rt::World::kHeight / 2.0;
  static constexpr double kTrackStep = 6;   // the tracking point's speed, per frame
  static constexpr double kScrollStep = 8;  // the content's speed, per frame

  double once = 0;

  void create(rt::World&) override;
  void update(rt::World& w) override;
  void draw(rt::World&) override {}
  void fields(rt::FieldList& f) const override { f.add("once", once); }

 private:
  void drag_scroll(rt::World& w);
};

// The scroll positions that other rooms follow: the page slider's y (the
// lessons' pages) and the follower's (the Quran lists); 0 without one.
double page_scroll(const rt::World& w);
double follower_y(const rt::World& w);

void register_scrolling(core::TypeRegistry& r);

}  // namespace navigation
