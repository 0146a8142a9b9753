// The page viewer on rm_QuranPicture: the full-screen page Texture_Sowar
// (its displayed frame is the page, 0 to 23) with the page's label, the
// toolbar Menu_Exit_Image that slides in and out at the top with its exit
// button, the tap strip Hider2 that brings the toolbar back, and the
// control bar Photo_Controller with next and previous buttons. Pages turn
// by dragging sideways, one page a press.
#pragma once

#include "core/push_button.hpp"
#include "core/registry.hpp"
#include "core/screens.hpp"
#include "core/theme.hpp"
#include "runtime/world.hpp"

namespace quran {

class Viewer : public rt::Instance {
 public:
  // The toolbar rests here while shown, and slides this much a frame.
  static constexpr double kToolbarShown = 32, kToolbarStep = 5;

  double show_menu = 1;  // 1 while the toolbar is put away

  void create(rt::World& w) override;
  void update(rt::World& w) override;
  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override { f.add("show_menu", show_menu); }

 private:
  void slide_toolbar(rt::World& w);
  void take_taps(rt::World& w);

  core::ThemedStrip pages_;
  std::u32string label_;  // shaped once: the page label's word
};

// Opens the viewer at a page, as a surah item's release does: the viewer is
// made (it puts itself at the screen's centre), then its page is set.
void open_viewer(rt::World& w, int page);

// The page-turn gesture: the half of scroll_button's update that runs
// while a viewer is open, on its press; false when no viewer is open.
// Registered as the hook of rm_QuranPicture.
bool turn_pages(rt::World& w, core::PressGesture& press);

void register_viewer(core::TypeRegistry& r);

}  // namespace quran
