// The tab buttons of the prayer section, and the video button.
#include "core/object_types.hpp"
#include "screens/types.hpp"
#include "core/push_button.hpp"
#include "core/screens.hpp"
#include "screens/pages.hpp"

namespace screens {
namespace {

using core::PushButton;

constexpr int kTabDepth = 90;
constexpr const char* kTabStrip = "spr_Button_Prayers_List";
constexpr core::ThemedNames kTabLabels = {"spr_Button_Small_List_ar_Light", "spr_Button_Small_List_ar_Dark"};

// A tab of the section: it leads to its screen and is the current tab there.
constexpr core::ButtonRow tab(rt::TypeId type, rt::ScreenId leads_to, int label) {
  return {.type = type,
          .strip = kTabStrip,
          .label_strips = kTabLabels,
          .label = label,
          .depth = kTabDepth,
          .leads_to = leads_to,
          .action = core::go_to_screen_it_leads_to,
          .current = core::on_screen_it_leads_to};
}

constexpr core::ButtonRow kTabs[] = {
    tab(type::Button_Difinition, screen::rm_menu_1_Difinition, 0),
    tab(type::Button_Types, screen::rm_menu_2_Types, 1),
    tab(type::Button_Steps, screen::rm_menu_3_Steps, 2),
    tab(type::Button_Conditions, screen::rm_menu_4_Conditions, 3),
    // Leads to the first prayer but is never marked as the current tab.
    {.type = type::Button_PrayersList,
     .strip = kTabStrip,
     .label_strips = kTabLabels,
     .label = 4,
     .depth = kTabDepth,
     .leads_to = screen::rm_prayer_1_Subh,
     .action = core::go_to_screen_it_leads_to},
    tab(type::Button_Subh, screen::rm_prayer_1_Subh, 5),
    tab(type::Button_Duhr, screen::rm_prayer_2_Duhr, 6),
    tab(type::Button_Asr, screen::rm_prayer_3_Asr, 7),
    tab(type::Button_maghrib, screen::rm_prayer_4_maghrib, 8),
    tab(type::Button_ishaa, screen::rm_prayer_5_ishaa, 9),
};

// The video button reacts to the pointer but does nothing; it stands 30
// below where the screen placed it.
class VideoButton : public PushButton {
 public:
  using PushButton::PushButton;

 protected:
  void on_create(rt::World&) override { y += 30; }
};

constexpr core::ButtonRow kVideoButton[] = {
    {.type = type::Button_prayer_Video,
     .blocked_by = core::kViewer,
     .strip = "spr_Button_2",
     .label_strips = {"spr_Button_2_Text_ar_Light", "spr_Button_2_Text_ar_Dark"},
     .label = 4,
     .depth = 480},
};

}  // namespace

void register_tabs(core::TypeRegistry& r) {
  core::register_buttons(r, kTabs);
  core::register_buttons<VideoButton>(r, kVideoButton);
}

}  // namespace screens
