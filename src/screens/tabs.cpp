// The tab buttons of the prayer section, and the video button.
#include "core/object_types.hpp"
#include "core/push_button.hpp"
#include "core/theme.hpp"
#include "screens/pages.hpp"

namespace screens {
namespace {

using core::PushButton;

constexpr int kTabDepth = 90;

// Each tab: the screen it leads to and its label frame. Button_PrayersList
// leads to the first prayer but is never marked as the current tab.
struct Tab {
  rt::TypeId type;
  rt::ScreenId leads_to;
  int label;
};
constexpr Tab kTabs[] = {
    {type::Button_Difinition, screen::rm_menu_1_Difinition, 0},
    {type::Button_Types, screen::rm_menu_2_Types, 1},
    {type::Button_Steps, screen::rm_menu_3_Steps, 2},
    {type::Button_Conditions, screen::rm_menu_4_Conditions, 3},
    {type::Button_PrayersList, screen::rm_prayer_1_Subh, 4},
    {type::Button_Subh, screen::rm_prayer_1_Subh, 5},
    {type::Button_Duhr, screen::rm_prayer_2_Duhr, 6},
    {type::Button_Asr, screen::rm_prayer_3_Asr, 7},
    {type::Button_maghrib, screen::rm_prayer_4_maghrib, 8},
    {type::Button_ishaa, screen::rm_prayer_5_ishaa, 9},
};

const Tab& tab_of(rt::TypeId t) {
  for (const Tab& tab : kTabs)
    if (tab.type == t) return tab;
  return kTabs[0];
}

void go_to_tab_screen(rt::World& w, PushButton& b) {
  rt::ScreenId target = tab_of(b.type).leads_to;
  if (w.screen() != target) w.go_to(target);
}

void draw_tab(rt::World& w, PushButton& b) {
  w.canvas().sprite(b.sprite, b.frame, b.x, b.y);
  w.canvas().sprite(core::themed(w, "spr_Button_Small_List_ar_Light", "spr_Button_Small_List_ar_Dark"),
                    tab_of(b.type).label, b.x, b.y);
}

template <rt::ScreenId S>
bool on(const rt::World& w) {
  return w.screen() == S;
}

// The video button reacts to the pointer but does nothing; it stands 30
// below where the screen placed it.
class VideoButton : public PushButton {
 public:
  using PushButton::PushButton;
  void create(rt::World&) override { y += 30; }
};

void draw_video_button(rt::World& w, PushButton& b) { draw_wide_button(w, b, 4); }

using core::Variant;
const char* const kTabStrip = "spr_Button_Prayers_List";
const core::ButtonRow kButtons[] = {
    {type::Button_Difinition, Variant::tab, kTabStrip, kTabDepth, go_to_tab_screen, draw_tab,
     on<screen::rm_menu_1_Difinition>},
    {type::Button_Types, Variant::tab, kTabStrip, kTabDepth, go_to_tab_screen, draw_tab, on<screen::rm_menu_2_Types>},
    {type::Button_Steps, Variant::tab, kTabStrip, kTabDepth, go_to_tab_screen, draw_tab, on<screen::rm_menu_3_Steps>},
    {type::Button_Conditions, Variant::tab, kTabStrip, kTabDepth, go_to_tab_screen, draw_tab,
     on<screen::rm_menu_4_Conditions>},
    {type::Button_PrayersList, Variant::plain, kTabStrip, kTabDepth, go_to_tab_screen, draw_tab},
    {type::Button_Subh, Variant::tab, kTabStrip, kTabDepth, go_to_tab_screen, draw_tab, on<screen::rm_prayer_1_Subh>},
    {type::Button_Duhr, Variant::tab, kTabStrip, kTabDepth, go_to_tab_screen, draw_tab, on<screen::rm_prayer_2_Duhr>},
    {type::Button_Asr, Variant::tab, kTabStrip, kTabDepth, go_to_tab_screen, draw_tab, on<screen::rm_prayer_3_Asr>},
    {type::Button_maghrib, Variant::tab, kTabStrip, kTabDepth, go_to_tab_screen, draw_tab,
     on<screen::rm_prayer_4_maghrib>},
    {type::Button_ishaa, Variant::tab, kTabStrip, kTabDepth, go_to_tab_screen, draw_tab, on<screen::rm_prayer_5_ishaa>},
    {type::Button_prayer_Video, Variant::viewer_shielded, "spr_Button_2", 480, nullptr, draw_video_button, nullptr,
     core::HitTarget::own_instance, core::make_button<VideoButton>},
};

}  // namespace

void register_tabs(core::TypeRegistry& r) { core::register_buttons(r, kButtons); }

}  // namespace screens
