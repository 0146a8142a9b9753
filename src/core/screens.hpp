// The screen table: one row per screen with everything the app knows about
// it. Code refers to a screen as screen::rm_Name and reads its row with
// screen_row(). Adding a screen is one row here and one layout file,
// assets/layouts/<name>.txt.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/settings_file.hpp"
#include "runtime/world.hpp"

namespace core {

enum class ScreenGroup { topic, prayer, quran, other };

// What the Escape key does on a screen.
enum class Escape {
  ends_app,              // ends the app (and closes a theme dialog, if one is open)
  goes_back,             // goes to the first topic screen (and closes a theme dialog)
  leaves,                // goes back (see ScreenRow::back_to), dialog or not
  leaves_unless_dialog,  // closes an open theme dialog, else goes to the first topic screen
  closes_dialog,         // closes a theme dialog, if one is open
};

// The scroll sliders, by what they scroll (page_slider, List_slider and
// List_slider2; the navigation knows their types).
enum class Slider { page, list, list2 };

// Which slider dragging anywhere on the screen moves, and whether only
// while the drawer is closed.
struct DragScrolling {
  Slider slider = Slider::page;
  bool needs_closed_drawer = true;
};

// The press a page viewer turns pages by: the press point's x, and `once`
// marks a page turned in this press (scroll_button's fields).
struct PressGesture {
  double x = 0, once = 0;
};

// Steps of the screen that a subsystem other than the core owns. They are
// registered at start (app/wiring.cpp), so the core calls them without
// knowing the subsystem.
struct ScreenHooks {
  // Run by the screen controller's update on every frame of the screen.
  void (*controller_step)(rt::World&) = nullptr;
  // Drag scrolling hands the press over to this while the page viewer is
  // open; it returns false when no viewer is open.
  bool (*viewer_gesture)(rt::World&, PressGesture& press) = nullptr;
};

struct ScreenRow {
  std::string_view name = {};
  ScreenGroup group = ScreenGroup::other;
  std::optional<int> title = std::nullopt;  // its frame of the title strip; none: the strip keeps its frame
  Escape escape = Escape::closes_dialog;
  DragScrolling drag = {};
  std::optional<Slider> follower_source = std::nullopt;      // the list slider that `follower` copies
  std::optional<int> prayer = std::nullopt;                  // the prayer the prayer image shows, 0 Subh to 4 Ishaa
  // Where Back and Escape (`leaves`) go from it: the screen it was opened
  // from for a screen within a section, else the first topic screen.
  std::optional<rt::ScreenId> back_to = std::nullopt;
  void (*on_create)(rt::World&) = nullptr;                   // the screen's own creation step
  ScreenHooks hooks = {};
};

}  // namespace core

// clang-format off
#define PRAYER_APP_SCREENS(X)                                                                                   \
  X(rm_Boot,              .on_create = read_startup_settings)                                                   \
  X(rm_menu_1_Difinition, .group = topic,  .title = 0,  .escape = ends_app)                                     \
  X(rm_menu_2_Types,      .group = topic,  .title = 6,  .escape = ends_app)                                     \
  X(rm_menu_3_Steps,      .group = topic,  .title = 7,  .escape = ends_app)                                     \
  X(rm_menu_4_Conditions, .group = topic,  .title = 8,  .escape = ends_app)                                     \
  X(rm_prayer_1_Subh,     .group = prayer, .title = 9,  .escape = goes_back, .prayer = 0)                       \
  X(rm_prayer_2_Duhr,     .group = prayer, .title = 10, .escape = goes_back, .prayer = 1)                       \
  X(rm_prayer_3_Asr,      .group = prayer, .title = 11, .escape = goes_back, .prayer = 2)                       \
  X(rm_prayer_4_maghrib,  .group = prayer, .title = 12, .escape = goes_back, .prayer = 3)                       \
  X(rm_prayer_5_ishaa,    .group = prayer, .title = 13, .escape = goes_back, .prayer = 4)                       \
  X(rm_prayers_ablution,                   .title = 1,  .escape = leaves_unless_dialog,                         \
                          .drag = {.needs_closed_drawer = false})                                               \
  X(rm_Quran,             .group = quran,  .title = 2,  .escape = leaves,                                       \
                          .drag = {.slider = Slider::list, .needs_closed_drawer = false},                       \
                          .follower_source = Slider::list)                                                      \
  X(rm_QuranPicture,      .group = quran,  .title = 2,  .escape = leaves,                                       \
                          .drag = {.slider = Slider::list2, .needs_closed_drawer = false},                      \
                          .follower_source = Slider::list2)                                                     \
  X(rm_QuranAnachid,      .group = quran,  .title = 2,  .escape = leaves,                                       \
                          .follower_source = Slider::list)                                                      \
  X(rm_Settinges,                          .title = 3,  .escape = leaves)                                       \
  X(rm_About,                              .title = 4,  .escape = leaves,                                       \
                          .drag = {.needs_closed_drawer = false})                                               \
  X(rm_Prayer_Times,                       .title = 14, .escape = leaves)                                       \
  X(rm_Prayer_Settings,                    .title = 15, .escape = leaves,                                       \
                          .back_to = screen::rm_Prayer_Times)                                                   \
  X(rm_Choose_Place,                       .title = 16, .escape = leaves,                                       \
                          .back_to = screen::rm_Prayer_Settings)
// clang-format on

namespace screen {
#define PRAYER_APP_SCREEN_ID(id, ...) id,
enum : rt::ScreenId { PRAYER_APP_SCREENS(PRAYER_APP_SCREEN_ID) count };
#undef PRAYER_APP_SCREEN_ID
}  // namespace screen

namespace core {

// The rows as written above, indexed by screen.
using ScreenTable = std::array<ScreenRow, screen::count>;
constexpr ScreenTable screen_rows() {
  using enum ScreenGroup;
  using enum Escape;
#define PRAYER_APP_SCREEN_ROW(id, ...) ScreenRow{.name = #id, __VA_ARGS__},
  return {{PRAYER_APP_SCREENS(PRAYER_APP_SCREEN_ROW)}};
#undef PRAYER_APP_SCREEN_ROW
}
inline constexpr ScreenTable kScreenRows = screen_rows();

// The current screen's row, with the hooks registered at start.
const ScreenRow& screen_row(const rt::World& w);

std::optional<rt::ScreenId> screen_named(std::string_view name);

// Where Back and Escape lead from the screen.
constexpr rt::ScreenId back_from(rt::ScreenId s) { return kScreenRows[s].back_to.value_or(screen::rm_menu_1_Difinition); }

constexpr ScreenGroup group_of(rt::ScreenId s) { return kScreenRows[s].group; }
constexpr bool is_topic_screen(rt::ScreenId s) { return group_of(s) == ScreenGroup::topic; }
constexpr bool is_prayer_screen(rt::ScreenId s) { return group_of(s) == ScreenGroup::prayer; }
// The learning screens: the topic screens and the prayer screens.
constexpr bool is_learning_screen(rt::ScreenId s) { return is_topic_screen(s) || is_prayer_screen(s); }

}  // namespace core
