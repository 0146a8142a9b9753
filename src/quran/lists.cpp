#include "quran/lists.hpp"

#include <array>

#include "core/object_types.hpp"
#include "quran/types.hpp"
#include "core/screens.hpp"
#include "core/theme.hpp"
#include "navigation/scrolling.hpp"
#include "quran/player.hpp"
#include "quran/viewer.hpp"

namespace quran {
namespace {

using core::PushButton;

namespace depth {
constexpr int list = 260, tabs = 90;
}

// The lists' geometry on rm_Quran: the first header stands at this minus
// follower's y, the items 75 below their header and 48 apart, the second
// header 96 below the first while the first list is closed.
constexpr double kListTop = 400, kItemsBelowHeader = 75, kItemStep = 48, kSecondHeaderBelow = 96;
// The page-image list on rm_QuranPicture starts at this minus follower's y.
constexpr double kPageListTop = 350;
// Tracks 2 to 23 form the rest of the page-image list; its last item is
// tested for whether the list has been made.
constexpr int kPageListEnd = 23, kPageListMadeTrack = 16;

// ------------------------------------------------------------------ tabs

constexpr core::ThemedNames kTabLabels = {"spr_Button_Small_List_ar_Light", "spr_Button_Small_List_ar_Dark"};

constexpr core::ButtonRow quran_tab(rt::TypeId type, rt::ScreenId leads_to, int label, core::HitTarget target) {
  return {.type = type,
          .blocked_by = core::kViewer,
          .strip = "spr_Button_Prayers_List",
          .label_strips = kTabLabels,
          .label = label,
          .depth = depth::tabs,
          .leads_to = leads_to,
          .action = core::go_to_screen_it_leads_to,
          .current = core::on_screen_it_leads_to,
          .target = target};
}

constexpr core::ButtonRow kTabs[] = {
    quran_tab(type::Button_QuranS, screen::rm_Quran, 10, core::HitTarget::own_instance),
    quran_tab(type::Button_QuranP, screen::rm_QuranPicture, 11, core::HitTarget::any_of_type),
    quran_tab(type::Button_Anachid, screen::rm_QuranAnachid, 12, core::HitTarget::any_of_type),
};

// ----------------------------------------------------------------- items

// On rm_Quran the player does the rest; on rm_QuranPicture the viewer
// opens at the surah's page (track 24 has none).
void release_item(rt::World& w, PushButton& b) {
  const Track& t = static_cast<SurahItem&>(b).track();
  if (w.screen() == screen::rm_Quran) {
    set_play_flag(w, 1);
    set_track(w, t.number);
  } else if (w.screen() == screen::rm_QuranPicture && t.page) {
    open_viewer(w, *t.page);
  }
}

constexpr std::array<ItemRow, kTracks> item_rows() {
  std::array<ItemRow, kTracks> rows{};
  for (size_t i = 0; i < kTracks; ++i)
    rows[i] = {.button = {.type = kCatalogue[i].item,
                          .blocked_by = core::kListItemShields,
                          .strip = "spr_Quran_Sowar",
                          .label_strips = {"spr_Quran_Sowar_Ar_Light", "spr_Quran_Sowar_Ar_Dark"},
                          .label = label_frame(kCatalogue[i]),
                          .depth = depth::list,
                          .action = release_item},
               .track = &kCatalogue[i]};
  return rows;
}
constexpr std::array<ItemRow, kTracks> kItems = item_rows();

// The active item of a track, if any.
rt::Instance* item_of(const rt::World& w, int track_number) {
  return w.first(kCatalogue[size_t(track_number - 1)].item);
}

// Puts the items of tracks first..last at x, the first at y, each 48 below
// the one before.
void stack_items(rt::World& w, int first, int last, double x, double y) {
  for (int k = first; k <= last; ++k)
    if (rt::Instance* item = item_of(w, k)) {
      item->x = x;
      item->y = y + kItemStep * (k - first);
    }
}

// --------------------------------------------------------------- headers

void open_or_close(rt::World& w, PushButton& b);

constexpr HeaderRow kHeaders[] = {
    {.button = {.type = type::Button_Quran1,
                .blocked_by = core::kPlayer,
                .strip = "spr_Button_Quran1",
                .label_strips = {"spr_Button_Quran1_Ar_Light", "spr_Button_Quran1_Ar_Dark"},
                .label = 0,
                .depth = depth::list,
                .action = open_or_close},
     .list = 1},
    {.button = {.type = type::Button_Quran2,
                .blocked_by = core::kPlayer,
                .strip = "spr_Button_Quran1",
                .label_strips = {"spr_Button_Quran1_Ar_Light", "spr_Button_Quran1_Ar_Dark"},
                .label = 1,
                .depth = depth::list,
                .action = open_or_close},
     .list = 2},
};

ListHeader* header(const rt::World& w, int list) {
  return w.first_as<ListHeader>(list == 1 ? type::Button_Quran1 : type::Button_Quran2);
}

void set_show_list(rt::World& w, int list, double value) {
  w.each<ListHeader>(list == 1 ? type::Button_Quran1 : type::Button_Quran2,
                     [&](ListHeader& h) { h.show_list = value; });
}

// Opening a list closes the other; releasing an open list's header closes it.
void open_or_close(rt::World& w, PushButton& b) {
  auto& h = static_cast<ListHeader&>(b);
  int other = h.list() == 1 ? 2 : 1;
  if (h.show_list != 1) {
    set_show_list(w, h.list(), 1);
    if (ListHeader* o = header(w, other); o && o->show_list == 1) set_show_list(w, other, 0);
  } else {
    set_show_list(w, h.list(), 0);
  }
}

int first_track(int list) { return list == 1 ? 1 : kFirstListEnd + 1; }

}  // namespace

// ------------------------------------------------------------------ items

void SurahItem::draw(rt::World& w) {
  PushButton::draw(w);
  w.canvas().sprite(arrow_, 0, x - 200, y);
}

// --------------------------------------------------------------- headers

void ListHeader::on_create(rt::World& w) {
  show_list = 0;
  arrows_ = w.strip("Button_openList1");
  if (list_ == 1) {
    y = kListTop - navigation::follower_y(w);
    w.create(type::Button_Quran2, x, y + kSecondHeaderBelow);
  } else if (ListHeader* first = header(w, 1)) {
    y = first->y + kSecondHeaderBelow;
  }
}

// A fresh set of twelve when the list opens with none of its items active;
// the set goes when it closes. (Nothing brings a closed set back, so it goes
// for good rather than lying deactivated: a long visit would otherwise keep
// every set it ever opened.)
void ListHeader::open_or_close_items(rt::World& w) {
  int first = first_track(list_);
  if (show_list == 1 && !item_of(w, first)) {
    for (int k = first; k < first + kFirstListEnd; ++k)
      w.create(kCatalogue[size_t(k - 1)].item, x, y + kItemsBelowHeader + kItemStep * (k - first));
  } else if (show_list == 0) {
    for (int k = first; k < first + kFirstListEnd; ++k) w.destroy_all(kCatalogue[size_t(k - 1)].item);
  }
}

void ListHeader::place_items(rt::World& w) {
  int first = first_track(list_);
  if (item_of(w, first)) stack_items(w, first, first + kFirstListEnd - 1, x, y + kItemsBelowHeader);
}

// After the press handling, on rm_Quran only: the header follows the list
// (the second one stands below the first list's last item while that list
// is open), then its items open, close and follow it.
void ListHeader::after_pointer(rt::World& w) {
  if (w.screen() != screen::rm_Quran) return;
  if (list_ == 1) {
    y = kListTop - navigation::follower_y(w);
  } else if (rt::Instance* last_of_first = item_of(w, 1) ? item_of(w, kFirstListEnd) : nullptr) {
    y = last_of_first->y + kItemsBelowHeader;
  } else if (ListHeader* first = header(w, 1)) {
    y = first->y + kSecondHeaderBelow;
  }
  open_or_close_items(w);
  place_items(w);
}

// The arrow: frames 2 (closed) and 3 (open) in the light theme, 0 and 1 in
// the dark one.
void ListHeader::draw(rt::World& w) {
  PushButton::draw(w);
  int open = show_list == 1 ? 1 : 0;
  w.canvas().sprite(arrows_, (core::dark(w) ? 0 : 2) + open, x - 200, y);
}

void ListHeader::fields(rt::FieldList& f) const {
  f.add(list_ == 1 ? "show_list1" : "show_list2", show_list);
  PushButton::fields(f);
}

// ----------------------------------------------------- page-image list

void arrange_page_list(rt::World& w) {
  rt::Instance* first = item_of(w, 1);
  if (!first) return;
  first->y = kPageListTop - navigation::follower_y(w);
  if (!item_of(w, kPageListMadeTrack))
    for (int k = 2; k <= kPageListEnd; ++k)
      w.create(kCatalogue[size_t(k - 1)].item, first->x, first->y + kItemStep * (k - 1));
  stack_items(w, 2, kPageListEnd, first->x, first->y + kItemStep);
}

void register_lists(core::TypeRegistry& r) {
  core::register_buttons(r, kTabs);
  core::register_buttons<ListHeader>(r, kHeaders);
  core::register_buttons<SurahItem>(r, kItems);
}

}  // namespace quran
