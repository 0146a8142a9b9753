// The push button that fifty-seven button types share: a press must begin
// on the button, sliding off while held cancels it for the rest of the hold,
// and the button acts when the pointer is released over it. Displayed
// frames: 0 idle, 2 pressed, 3 current (the button of the screen in view).
//
// Each button type is one row of constants: which shields block it, what
// its hit test looks at, when it is the current one, what it does and how
// it draws. Every instance keeps its row. A type with more to it derives
// its row (holding a ButtonRow as `button`) and its class from these.
#pragma once

#include <optional>

#include "core/hooks.hpp"
#include "core/registry.hpp"
#include "core/theme.hpp"
#include "runtime/world.hpp"

namespace core {

class PushButton;

// The shields of a surah item: the viewer, the player, the list cover and
// the backdrop.
inline constexpr Shields kListItemShields = kViewer | kPlayer | kListCover | kBackdrop;
enum class HitTarget { own_instance, any_of_type };

// The names of a pair of strips chosen by the theme.
struct ThemedNames {
  const char* light = nullptr;
  const char* dark = nullptr;
};

struct ButtonRow {
  rt::TypeId type = 0;
  Shields blocked_by = 0;         // the button ignores the pointer while it is over any of these
  const char* strip = nullptr;    // its hit box, and what it draws at its displayed frame
  ThemedNames look = {};          // drawn instead of `strip`, by theme, where given
  ThemedNames label_strips = {};  // drawn over it at frame `label`, by theme, where given
  int label = 0;
  int depth = 0;
  std::optional<rt::ScreenId> leads_to = std::nullopt;             // the screen its action goes to, where it has one
  void (*action)(rt::World&, PushButton&) = nullptr;               // run on a completed press
  bool (*shown)(const rt::World&) = nullptr;                       // drawn only where this holds
  bool (*current)(const rt::World&, const PushButton&) = nullptr;  // marked current where this holds
  HitTarget target = HitTarget::own_instance;
};

class PushButton : public rt::Instance {
 public:
  explicit PushButton(const ButtonRow& row) : row_(row) {}

  double oneclick = 0;  // the latch: 0 armed, 1 disarmed for the rest of the hold

  void create(rt::World& w) final;
  void update(rt::World& w) override;
  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override { f.add("oneclick", oneclick); }

  const ButtonRow& row() const { return row_; }
  // Whether the button is shown and a tap at (x, y) would reach it: no
  // shield of its lies over the point and the banner's band does not.
  bool reachable_at(const rt::World& w, double x, double y) const;

 protected:
  // What a type does on creation, and around the shared handling in its
  // own update.
  virtual void on_create(rt::World&) {}
  virtual void before_pointer(rt::World&) {}
  virtual void after_pointer(rt::World&) {}

 private:
  // The shared press, slide-off and release handling, then the current mark.
  void handle_pointer(rt::World& w);
  bool blocked(const rt::World& w) const;
  bool over_target(const rt::World& w) const;

  const ButtonRow& row_;
  ThemedStrip look_, label_;
};

// Current-screen rule of the tabs: the screen the button leads to.
bool on_screen_it_leads_to(const rt::World& w, const PushButton& b);
// The tabs' action: to the screen the button leads to, unless it is there.
void go_to_screen_it_leads_to(rt::World& w, PushButton& b);

inline const ButtonRow& button_row(const ButtonRow& row) { return row; }
template <class Row>
const ButtonRow& button_row(const Row& row) {
  return row.button;
}

// Registers one object type per row of a table of static storage; each
// instance is a Button that keeps its row.
template <class Button = PushButton, class Rows>
void register_buttons(TypeRegistry& r, const Rows& rows) {
  for (const auto& row : rows) {
    const ButtonRow& b = button_row(row);
    r.add(b.type, {.make = TypeRegistry::maker<Button>(row), .sprite = b.strip, .depth = b.depth});
  }
}

}  // namespace core
