// The screen controller Button_Parents: one on every screen after the start
// screen. It holds the theme, keeps a dark theme in the settings file, runs
// the drawer's step (the navigation builds it on the learning screens and
// hides it elsewhere), and handles the R (restart), Escape (back or end)
// and Enter (click) keys.
#pragma once

#include "runtime/world.hpp"

namespace core {

class Controller : public rt::Instance {
 public:
  double theme = 0;      // 0 light, 1 dark
  double Show_List = 0;  // the drawer's open request

  void create(rt::World& w) override;
  void update(rt::World& w) override;
  void key(rt::World& w, rt::Key k) override;
  void fields(rt::FieldList& f) const override {
    f.add("theme", theme);
    f.add("Show_List", Show_List);
  }

 private:
  void escape(rt::World& w);
};

// Writes the drawer's open request into every controller.
void set_show_list(rt::World& w, double value);

}  // namespace core
