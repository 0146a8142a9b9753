// The learning screens' content: the tall page images that follow the page
// slider (the four prayer topics, ablution, About), the prayer image, the
// tab buttons of the prayer section and the buttons that travel with the
// ablution and About pages.
#pragma once

#include <optional>
#include <span>

#include "core/push_button.hpp"
#include "core/registry.hpp"
#include "core/theme.hpp"
#include "runtime/world.hpp"

namespace screens {

// A button that travels with its page: how far below the page's y its
// creation puts it (none: it keeps where it was made), and how far below
// on every update after.
struct PageButtonRow {
  core::ButtonRow button;
  rt::TypeId page = 0;
  std::optional<double> created_offset = std::nullopt;
  double offset = 0;
};

// A page image: its strip, the constant its y follows the page slider by
// (y = follow - slider y, so the page moves up as the slider moves down),
// the buttons it creates, and whether it shows the lines on the
// recitations' source in the band its art keeps free at its foot. A page
// longer than the slider can bring into view is shown in sheets, each a
// strip of its own: `strip` is the first, `later_sheets` the others.
struct PageRow {
  rt::TypeId type = 0;
  const char* strip = nullptr;
  double follow = 0;
  std::span<const PageButtonRow> buttons = {};
  bool shows_recitations = false;
  std::span<const char* const> later_sheets = {};
};

// The texture follows the slider the same way on every sheet; only the
// strip it draws changes. Each sheet has at its foot a button to the next
// sheet and, after the first, one back to the one before.
class PageTexture : public rt::Instance {
 public:
  explicit PageTexture(const PageRow& row) : row_(row) {}
  double sheet = 0;  // the sheet shown: 0 the first
  void create(rt::World& w) override;
  void update(rt::World& w) override;
  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override;

  int sheets() const { return 1 + int(row_.later_sheets.size()); }
  // Shows sheet k from its top: the page slider goes to the start of its
  // travel, and the sheet's buttons are made anew.
  void show_sheet(rt::World& w, int k);

 private:
  void make_sheet_buttons(rt::World& w);
  void draw_recitation_lines(rt::World& w);

  const PageRow& row_;
};

class PrayerImage : public rt::Instance {
 public:
  double k = 0;  // the prayer shown: 0 Subh to 4 Ishaa
  void create(rt::World& w) override;
  void update(rt::World& w) override;
  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override { f.add("k", k); }

 private:
  core::ThemedStrip strips_;
};

void register_pages(core::TypeRegistry& r);
void register_tabs(core::TypeRegistry& r);

}  // namespace screens
