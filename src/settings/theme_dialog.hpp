// The theme dialog of the settings screen: the panel ThemeMenu, the two
// choices Button_ThemeLight and Button_ThemeDark with their selection marks
// Button_choose1 and Button_choose2, and Button_Cancel. A dialog is open
// exactly while an active ThemeMenu exists. A closed dialog's instances are
// never used again: the next opening makes new ones.
#pragma once

#include "core/registry.hpp"
#include "core/theme.hpp"
#include "runtime/world.hpp"

namespace settings {

// Where the panel makes its buttons (from the panel's position) and a
// choice its mark (from the choice's), in pixels.
inline constexpr double kLightDy = -30, kDarkDy = 45;
inline constexpr double kCancelDx = -130, kCancelDy = 125;
inline constexpr double kMarkDx = 170;
// Frames the cancel button stays on the screen after the rest has gone.
inline constexpr int kCancelLingers = 2;

bool dialog_open(const rt::World& w);
// Escape closes it: its panel goes (the rest follows the panel).
void close_dialog_on_escape(rt::World& w);
// Makes the panel at the screen centre; the panel makes the rest at once.
void open_theme_dialog(rt::World& w);
// The rest of the dialog goes at once, the cancel button kCancelLingers
// frames later.
void close_theme_dialog(rt::World& w);
// Puts the theme into every controller and stores it, unless it is in force
// already; closes the dialog in either case.
void choose_theme(rt::World& w, double theme);

class ThemeMenu : public rt::Instance {
 public:
  void create(rt::World& w) override;
  void draw(rt::World& w) override;

 private:
  platform::StripId title_ = platform::kNoStrip;
};

// A choice: the theme it picks, where the panel makes it, its frame of the
// label strips and its selection mark.
struct ChoiceRow {
  rt::TypeId type = 0;
  double theme = 0;  // 0 light, 1 dark
  double dy = 0;     // below the panel's y
  int label = 0;
  rt::TypeId mark = 0;
};

class ThemeChoice : public rt::Instance {
 public:
  explicit ThemeChoice(const ChoiceRow& row) : row_(row) {}
  void create(rt::World& w) override;
  void update(rt::World& w) override;
  void released(rt::World& w) override { choose_theme(w, row_.theme); }
  void draw(rt::World& w) override;

 private:
  const ChoiceRow& row_;
  core::ThemedStrip label_;
};

// A selection mark: frame 1 while its theme is in force, frame 0 otherwise.
struct MarkRow {
  rt::TypeId type = 0;
  double theme = 0;
};

class ChoiceMark : public rt::Instance {
 public:
  explicit ChoiceMark(const MarkRow& row) : row_(row) {}
  void create(rt::World& w) override { update(w); }
  void update(rt::World& w) override;

 private:
  const MarkRow& row_;
};

class CancelButton : public rt::Instance {
 public:
  void create(rt::World& w) override;
  void update(rt::World& w) override;
  void released(rt::World& w) override { close_theme_dialog(w); }
  void timer_fired(rt::World& w) override;
  void draw(rt::World& w) override;

 private:
  core::ThemedStrip look_;
  platform::StripId label_ = platform::kNoStrip;
};

void register_theme_dialog(core::TypeRegistry& r);

}  // namespace settings
