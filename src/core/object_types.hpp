// The names of the app's object types and screens, spelled as the app's
// assets and layouts spell them. Code refers to a type as type::Name and to
// a screen as screen::rm_Name.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "runtime/instance.hpp"

#define PRAYER_APP_OBJECT_TYPES(X)                                                                                     \
  /* start-up and screen furniture */                                                                                  \
  X(FO)                                                                                                                \
  X(Loading_Page) X(Loading_obj) X(Button_Parents) X(Hud) X(Rooms_switch_Back) X(image) X(Forground) X(Hider)          \
      X(Scroll_Tab) X(mouse_hover) /* drawer */                                                                        \
      X(sound_bar) X(sound_slider) X(Heather_Menu) X(Button_Home) X(Button_prayers_ablution) X(Button_Quran)           \
          X(Button_Settinges) X(Button_About) X(Button_List) X(Button_Back) /* scrolling */                            \
      X(page_bar) X(page_slider) X(List_bar) X(List_slider) X(List_bar2) X(List_slider2) X(follower)                   \
          X(scroll_button) /* prayer lessons */                                                                        \
      X(Difinition_Texture) X(Types_Texture) X(Steps_Texture) X(Conditions_Texture) X(prayer_Texture)                  \
          X(Button_prayer_Video) X(Button_Difinition) X(Button_Types) X(Button_Steps) X(Button_Conditions)             \
              X(Button_PrayersList) X(Button_Subh) X(Button_Duhr) X(Button_Asr) X(Button_maghrib)                      \
                  X(Button_ishaa) /* ablution and About */                                                             \
      X(About_Texture) X(Ablutions_Texture) X(Button_Check_Update) X(Button_Features_Update) X(Button_Ablutions_Kids)  \
          X(Button_Ablutions_Adult) /* Quran: player, lists, page viewer */                                            \
      X(MusicPlayer) X(Button_Play) X(Button_Next) X(Button_Preview) X(Button_QuranS) X(Button_QuranP)                 \
          X(Button_Anachid) X(Button_Quran1) X(Button_Quran2) X(Button_Sowar_Al_Fatiha) X(Button_Sowar_AN_nas)         \
              X(Button_Sowar_Al_Falak) X(Button_Sowar_Al_Ikhlas) X(Button_Sowar_Al_masad) X(Button_Sowar_An_Nasr)      \
                  X(Button_Sowar_Al_Kafirun) X(Button_Sowar_Al_Kawtar) X(Button_Sowar_Al_Maaaon)                       \
                      X(Button_Sowar_Kuraich) X(Button_Sowar_Al_Fiil) X(Button_Sowar_Al_Homaza) X(Button_Sowar_Al_Asr) \
                          X(Button_Sowar_At_takater) X(Button_Sowar_Al_Qariah) X(Button_Sowar_Al_Adiyat)               \
                              X(Button_Sowar_Azalzala) X(Button_Sowar_Al_Bayinah) X(Button_Sowar_Al_Qadr)              \
                                  X(Button_Sowar_Al_Alak) X(Button_Sowar_Al_Tiin) X(Button_Sowar_Al_charh)             \
                                      X(Button_Sowar_Ad_Duha) X(Button_Sowar_Al_Lail) X(Texture_Sowar)                 \
                                          X(Menu_Exit_Image) X(Button_Exit_Image) X(Hider2) X(Photo_Controller)        \
                                              X(Button_Next_Image) X(Button_Last_Image) /* settings */                 \
      X(General_Settings) X(Button_Theme) X(Button_Notification) X(Button_Ads) X(Notification_ON_OFF) X(ADS_ON_OFF)    \
          X(small_Hud) X(ThemeMenu) X(Button_ThemeLight) X(Button_ThemeDark) X(Button_Cancel) X(Button_choose1)        \
              X(Button_choose2) /* advertising */                                                                      \
      X(o_Control) X(o_banner) X(o_image) X(Admob_Banner) X(Admob_Ads) X(object113)

#define PRAYER_APP_SCREENS(X)                                                                                   \
  X(rm_Boot)                                                                                                    \
  X(rm_menu_1_Difinition) X(rm_menu_2_Types) X(rm_menu_3_Steps) X(rm_menu_4_Conditions) X(rm_prayer_1_Subh)     \
      X(rm_prayer_2_Duhr) X(rm_prayer_3_Asr) X(rm_prayer_4_maghrib) X(rm_prayer_5_ishaa) X(rm_prayers_ablution) \
          X(rm_Quran) X(rm_QuranPicture) X(rm_QuranAnachid) X(rm_Settinges) X(rm_About)

namespace type {
#define PRAYER_APP_ENUM(name) name,
enum : rt::TypeId { PRAYER_APP_OBJECT_TYPES(PRAYER_APP_ENUM) count };
}  // namespace type

namespace screen {
enum : rt::ScreenId { PRAYER_APP_SCREENS(PRAYER_APP_ENUM) count };
#undef PRAYER_APP_ENUM
}  // namespace screen

namespace core {

#define PRAYER_APP_NAME(name) #name,
inline constexpr std::array<std::string_view, type::count> kTypeNames = {PRAYER_APP_OBJECT_TYPES(PRAYER_APP_NAME)};
inline constexpr std::array<std::string_view, screen::count> kScreenNames = {PRAYER_APP_SCREENS(PRAYER_APP_NAME)};
#undef PRAYER_APP_NAME

std::optional<rt::TypeId> type_named(std::string_view name);
std::optional<rt::ScreenId> screen_named(std::string_view name);

// Screen groups used throughout the app.
inline bool is_topic_screen(rt::ScreenId s) {
  return s >= screen::rm_menu_1_Difinition && s <= screen::rm_menu_4_Conditions;
}
inline bool is_prayer_screen(rt::ScreenId s) { return s >= screen::rm_prayer_1_Subh && s <= screen::rm_prayer_5_ishaa; }
inline bool is_learning_screen(rt::ScreenId s) { return is_topic_screen(s) || is_prayer_screen(s); }

}  // namespace core
