// The drawer that slides in from the left on the learning screens: the
// track sound_bar, the handle sound_slider (whose x is the drawer's
// position), the panel Heather_Menu that animates it, and the five items
// that lead to the app's sections. The list button opens it; the Back
// button leads back to the first topic screen.
#pragma once

#include "core/push_button.hpp"
#include "runtime/world.hpp"

namespace navigation {

// Drawer positions (the handle's x).
inline constexpr double kClosed = 46;  // resting position after closing
inline constexpr double kFastCloseEnd = 150;
inline constexpr double kSnapDivide = 200;  // released at or below: closes; above: opens
inline constexpr double kItemsAct = 357;    // from here on the items act on release
inline constexpr double kOpen = 421;        // resting position after opening

// Steps per frame.
inline constexpr double kSnapStep = 10, kOpenStep = 40, kFastCloseStep = 50;

class Handle : public rt::Instance {
 public:
  double leftLimit = 0, rightLimit = 0;
  double grab = 0, xx = 0, clicked = 0, HideList = 0;

  void pressed(rt::World& w) override;
  void held(rt::World& w) override;
  void released(rt::World&) override { grab = 0; }
  void update(rt::World& w) override;
  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override;
};

class Track : public rt::Instance {
 public:
  double leftLimit = 0, rightLimit = 0;
  Handle* handle = nullptr;

  void create(rt::World& w) override;
  void pressed(rt::World& w) override;
  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override;
};

class Panel : public rt::Instance {
 public:
  double hide = 0;  // 1 once closed at rest with no open request

  void update(rt::World& w) override;
  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override { f.add("hide", hide); }

 private:
  void animate(rt::World& w, Handle& handle);
};

// The drawer's position: the handle's x; a screen without a drawer counts
// as closed.
double drawer_position(const rt::World& w);

// The screen controller's step for the drawer: builds it on the learning
// screens and switches its parts off elsewhere.
void drawer_step(rt::World& w);

void register_drawer(core::TypeRegistry& r);

}  // namespace navigation
