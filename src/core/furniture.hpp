// The furniture of every screen: the title strip Hud, the backdrop maker
// Rooms_switch_Back with its backdrop image, the foreground, the list
// cover Hider, and two pointer markers that show nothing.
#pragma once

#include "runtime/world.hpp"

namespace core {

// Where the banner's band begins, as the foreground draws it (art.toml's
// `bands`): a press in the band is the banner's, not a button's beneath it.
inline constexpr double kBannerBandTop = 740;

class Hud : public rt::Instance {
 public:
  double Room = 0;  // the frame of the title strip: the screen's title
  void update(rt::World& w) override;
  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override { f.add("Room", Room); }
};

class RoomsSwitchBack : public rt::Instance {
 public:
  void create(rt::World& w) override;
  void draw(rt::World&) override {}
};

// Backdrop, list cover: frame `theme` of their strip at their position.
class ThemedImage : public rt::Instance {
 public:
  void draw(rt::World& w) override;
};

// The foreground always stands at the centre of the screen.
class Foreground : public rt::Instance {
 public:
  void draw(rt::World& w) override;
};

// A marker at the pointer; the title strip makes one on every frame while
// the button is held, and each goes after 5 frames. Nothing reads them and
// they draw nothing.
class PointerMarker : public rt::Instance {
 public:
  explicit PointerMarker(bool expires) : expires_(expires) {}
  bool expires() const { return expires_; }
  void create(rt::World& w) override;
  void update(rt::World& w) override;
  void timer_fired(rt::World& w) override { w.destroy(this); }
  void draw(rt::World&) override {}

 private:
  bool expires_;
};

}  // namespace core
