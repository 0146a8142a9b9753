#include "core/furniture.hpp"

#include "core/object_types.hpp"
#include "core/theme.hpp"

namespace core {
namespace {

// The title of each screen: its frame of the title strip.
struct Title {
  rt::ScreenId screen;
  int room;
};
constexpr Title kTitles[] = {
    {screen::rm_menu_1_Difinition, 0},
    {screen::rm_prayers_ablution, 1},
    {screen::rm_Quran, 2},
    {screen::rm_QuranPicture, 2},
    {screen::rm_QuranAnachid, 2},
    {screen::rm_Settinges, 3},
    {screen::rm_About, 4},
    {screen::rm_menu_2_Types, 6},
    {screen::rm_menu_3_Steps, 7},
    {screen::rm_menu_4_Conditions, 8},
    {screen::rm_prayer_1_Subh, 9},
    {screen::rm_prayer_2_Duhr, 10},
    {screen::rm_prayer_3_Asr, 11},
    {screen::rm_prayer_4_maghrib, 12},
    {screen::rm_prayer_5_ishaa, 13},
};

}  // namespace

void Hud::update(rt::World& w) {
  for (const Title& t : kTitles)
    if (t.screen == w.screen()) Room = t.room;
}

void Hud::draw(rt::World& w) {
  w.canvas().sprite(sprite, static_cast<int>(Room), rt::World::kWidth / 2.0, rt::World::kHeight / 2.0 - 326);
  if (w.input().held) w.create(type::Scroll_Tab, w.input().x, w.input().y);
}

void RoomsSwitchBack::create(rt::World& w) { w.create(type::image, rt::World::kWidth / 2.0, rt::World::kHeight / 2.0); }

void ThemedImage::draw(rt::World& w) { w.canvas().sprite(sprite, theme_frame(w), x, y); }

void Foreground::draw(rt::World& w) {
  w.canvas().sprite(sprite, theme_frame(w), rt::World::kWidth / 2.0, rt::World::kHeight / 2.0);
}

void PointerMarker::create(rt::World&) {
  if (expires_) timer = 5;
}

void PointerMarker::update(rt::World& w) {
  x = w.input().x;
  y = w.input().y;
}

}  // namespace core
