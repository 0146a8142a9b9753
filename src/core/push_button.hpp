// The push button that fifty-seven button types share: a press must begin
// on the button, sliding off while held cancels it for the rest of the hold,
// and the button acts when the pointer is released over it. Displayed
// frames: 0 idle, 2 pressed, 3 current (the button of the screen in view).
//
// Each button type is one row of constants: which overlays block it, what
// its hit test looks at, when it is the current one, what it does and how
// it draws. Types with more state derive from PushButton.
#pragma once

#include <memory>
#include <span>

#include "core/registry.hpp"
#include "runtime/world.hpp"

namespace core {

class PushButton;

enum class Variant { plain, tab, viewer_shielded, viewer_tab, player_shielded, list_item };
enum class HitTarget { own_instance, any_of_type };

struct ButtonRow {
  rt::TypeId type;
  Variant variant;
  const char* sprite;  // its hit box, and the strip drawn unless `draw` says otherwise
  int depth = 0;
  void (*action)(rt::World&, PushButton&) = nullptr;
  void (*draw)(rt::World&, PushButton&) = nullptr;
  bool (*current)(const rt::World&) = nullptr;  // true on the screens where it is the current one
  HitTarget target = HitTarget::own_instance;
  std::unique_ptr<PushButton> (*make)(const ButtonRow&) = nullptr;  // for types with more state
};

class PushButton : public rt::Instance {
 public:
  explicit PushButton(const ButtonRow& row) : row_(row) {}

  double oneclick = 0;  // the latch: 0 armed, 1 disarmed for the rest of the hold

  void update(rt::World& w) override;
  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override { f.add("oneclick", oneclick); }

  const ButtonRow& row() const { return row_; }

 protected:
  // The shared press, slide-off and release handling, then the current mark.
  void handle_pointer(rt::World& w);
  // What a type does around the shared handling, in its own update.
  virtual void before_pointer(rt::World&) {}
  virtual void after_pointer(rt::World&) {}

 private:
  bool blocked(const rt::World& w) const;
  bool over_target(const rt::World& w) const;
  const ButtonRow& row_;
};

// Registers one object type per row.
void register_buttons(TypeRegistry& r, std::span<const ButtonRow> rows);

template <class T>
std::unique_ptr<PushButton> make_button(const ButtonRow& row) {
  return std::make_unique<T>(row);
}

// Draws the button's displayed frame of a strip at its position.
void draw_frame_of(rt::World& w, PushButton& b, platform::StripId strip);

}  // namespace core
