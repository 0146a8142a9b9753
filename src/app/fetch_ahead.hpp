// What the window fetches ahead of its first draw: the pictures of the
// screens one tap away (the screens the buttons now shown lead to), so that
// entering one finds them decoded. For a screen seen before, the frames it
// drew then; for one not seen yet, the pictures its layout places, in the
// theme in force.
#pragma once

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "app/app_data.hpp"
#include "platform/canvas.hpp"
#include "runtime/world.hpp"

namespace app {

class FetchAhead {
 public:
  using Fetch = std::function<void(platform::StripId strip, int frame)>;
  // The buttons on a screen are looked at again this often (a drawer that
  // opens brings new ones).
  static constexpr long kLookEvery = 30;  // frames

  explicit FetchAhead(const AppData& data);

  // After a frame that was drawn: remembers what the screen drew.
  void drawn(const rt::World& w, const std::vector<platform::DrawOp>& ops);
  // After every frame: on a new screen, and now and then, asks for the
  // pictures of the screens one tap away.
  void after_frame(const rt::World& w, const Fetch& fetch);
  // The pictures of the screen in view (before its first frame is drawn).
  void this_screen(const rt::World& w, const Fetch& fetch) const { fetch_screen(w, w.screen(), fetch); }

 private:
  void fetch_screen(const rt::World& w, rt::ScreenId s, const Fetch& fetch) const;

  const AppData& data_;
  std::vector<platform::StripId> type_strip_;  // each type's own strip
  platform::StripId title_strip_;
  std::vector<std::set<std::pair<platform::StripId, int>>> drawn_on_;  // by screen
  rt::ScreenId last_screen_ = rt::ScreenId(-1);
  long frames_ = 0;
};

}  // namespace app
