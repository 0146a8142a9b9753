// The learning screens' content: the tall page images that follow the page
// slider (the four prayer topics, ablution, About), the prayer image, the
// tab buttons of the prayer section and the buttons that travel with the
// ablution and About pages.
#pragma once

#include "core/push_button.hpp"
#include "core/registry.hpp"
#include "runtime/world.hpp"

namespace screens {

// A page image: it stands at a constant minus the page slider's y, so the
// page moves up as the slider moves down.
class PageTexture : public rt::Instance {
 public:
  void create(rt::World& w) override;
  void update(rt::World& w) override;
  void draw(rt::World& w) override;
};

class PrayerImage : public rt::Instance {
 public:
  double k = 0;  // the prayer shown: 0 Subh to 4 Ishaa
  void update(rt::World& w) override;
  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override { f.add("k", k); }
};

// A wide button: its frame of its own strip, under its label from the
// themed label strip.
void draw_wide_button(rt::World& w, core::PushButton& b, int label);

// The page slider's y; 0 on a screen without one.
double page_scroll(const rt::World& w);

void register_pages(core::TypeRegistry& r);
void register_tabs(core::TypeRegistry& r);

}  // namespace screens
