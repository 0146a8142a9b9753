// The Quran section's lists: the tabs of its three screens, the two
// accordion lists of rm_Quran under their headers Button_Quran1 and
// Button_Quran2, the page-image list of rm_QuranPicture, and the
// twenty-four surah items, one behaviour over the catalogue's rows.
#pragma once

#include "core/push_button.hpp"
#include "core/registry.hpp"
#include "quran/catalogue.hpp"
#include "runtime/world.hpp"

namespace quran {

// A surah item: a push button that keeps its track. Released on rm_Quran
// it has the player play its track; on rm_QuranPicture it opens the page
// viewer at its page.
struct ItemRow {
  core::ButtonRow button;
  const Track* track = nullptr;
};

class SurahItem : public core::PushButton {
 public:
  explicit SurahItem(const ItemRow& row) : PushButton(row.button), track_(*row.track) {}
  const Track& track() const { return track_; }
  void draw(rt::World& w) override;

 protected:
  void on_create(rt::World& w) override { arrow_ = w.strip("Button_open"); }

 private:
  const Track& track_;
  platform::StripId arrow_ = platform::kNoStrip;
};

// A list header: it opens and closes its list of twelve, at most one of
// the two lists being open, and lays its items out under it.
struct HeaderRow {
  core::ButtonRow button;
  int list = 1;  // 1: tracks 1 to 12, 2: tracks 13 to 24
};

class ListHeader : public core::PushButton {
 public:
  explicit ListHeader(const HeaderRow& row) : PushButton(row.button), list_(row.list) {}

  double show_list = 0;  // 1 while its list is open

  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override;
  int list() const { return list_; }

 protected:
  void on_create(rt::World& w) override;
  void after_pointer(rt::World& w) override;

 private:
  void open_or_close_items(rt::World& w);
  void place_items(rt::World& w);

  int list_;
  platform::StripId arrows_ = platform::kNoStrip;
};

// The page-image list of rm_QuranPicture: the item of track 1 (from the
// screen's layout) follows the list slider, and the items of tracks 2 to
// 23 are made once per visit and stand 48 apart below it. Run by the
// screen controller on every frame of that screen.
void arrange_page_list(rt::World& w);

void register_lists(core::TypeRegistry& r);

}  // namespace quran
