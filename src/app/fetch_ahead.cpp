/*
 * Works out which strip frames the screens behind the visible buttons will need and hands them to
 * the caller's fetch function. drawn() records what each screen really drew, after_frame() finds
 * the screens the buttons lead to, and fetch_screen() uses the record when there is one and
 * otherwise estimates from the layout. The tables are indexed by screen id and by type index in
 * the order of AppData, which is held by reference and must outlive this object.
 */
#include "app/fetch_ahead.hpp"

#include "core/push_button.hpp"
#include "core/screens.hpp"
#include "core/theme.hpp"

namespace app {

FetchAhead::FetchAhead(const AppData& data)
    : data_(data), title_strip_(data.art.strip_id("spr_Button_Text_ar_Hud")), drawn_on_(data.screens.size()) {
  for (const rt::ObjectType& t : data.types)
    type_strip_.push_back(t.sprite.empty() ? platform::kNoStrip : data.art.strip_id(t.sprite));
}

void FetchAhead::drawn(const rt::World& w, const std::vector<platform::DrawOp>& ops) {
  // A set, so a picture drawn on many frames is kept once per strip and frame number.
  auto& seen = drawn_on_.at(w.screen());
  for (const platform::DrawOp& op : ops)
    if (auto s = std::get_if<platform::SpriteDraw>(&op); s && s->strip != platform::kNoStrip)
      seen.insert({s->strip, platform::wrap_frame(s->frame, data_.art.strip(s->strip).frames)});
}

// A screen not seen yet: each placed instance's own strip, at the frame the
// theme picks for a strip of two frames, the screen's title for the title
// strip, else the first.
void FetchAhead::fetch_screen(const rt::World& w, rt::ScreenId s, const Fetch& fetch) const {
  if (!drawn_on_[s].empty()) {
    for (auto [strip, frame] : drawn_on_[s]) fetch(strip, frame);
    return;
  }
  const core::ScreenRow& row = core::kScreenRows.at(s);
  for (const rt::Placement& p : data_.screens[s].placements) {
    platform::StripId strip = type_strip_[p.type];
    if (strip == platform::kNoStrip) continue;
    int frames = data_.art.strip(strip).frames;
    // The title rule comes before the two-frame rule, so a title strip of two frames still shows
    // the screen's own title rather than the theme's frame.
    int frame = strip == title_strip_ && row.title ? *row.title : frames == 2 ? core::theme_frame(w) : 0;
    fetch(strip, frame);
  }
}

void FetchAhead::after_frame(const rt::World& w, const Fetch& fetch) {
  // last_screen_ starts as ScreenId(-1), so the first call counts as a new screen and looks at the
  // buttons at once.
  bool new_screen = w.screen() != last_screen_;
  last_screen_ = w.screen();
  // The count restarts on arrival, so the later looks fall 30, 60, 90 frames after entering the
  // screen.
  frames_ = new_screen ? 0 : frames_ + 1;
  if (!new_screen && frames_ % kLookEvery != 0) return;
  std::set<rt::ScreenId> next;
  for (const auto& inst : w.instances())
    if (auto* b = dynamic_cast<const core::PushButton*>(inst.get()); b && b->active() && b->row().leads_to)
      next.insert(*b->row().leads_to);
  // A button may lead back to the screen in view, whose pictures are not ones to fetch ahead.
  next.erase(w.screen());
  for (rt::ScreenId s : next) fetch_screen(w, s, fetch);
}

}  // namespace app
