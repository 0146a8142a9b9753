// The names of the app's object types, spelled as the app's assets and
// layouts spell them, grouped by the part of the app that implements them.
// Code refers to a type as type::Name.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "runtime/instance.hpp"

// clang-format off
#define PRAYER_APP_OBJECT_TYPES(X)                                  \
  /* start-up */                                                    \
  X(FO)                                                             \
  X(Loading_Page)                                                   \
  X(Loading_obj)                                                    \
  /* screen controller and furniture */                             \
  X(Button_Parents)                                                 \
  X(Hud)                                                            \
  X(Rooms_switch_Back)                                              \
  X(image)                                                          \
  X(Forground)                                                      \
  X(Hider)                                                          \
  X(Scroll_Tab)                                                     \
  X(mouse_hover)                                                    \
  /* navigation: the drawer */                                      \
  X(sound_bar)                                                      \
  X(sound_slider)                                                   \
  X(Heather_Menu)                                                   \
  X(Button_Home)                                                    \
  X(Button_prayers_ablution)                                        \
  X(Button_Quran)                                                   \
  X(Button_Settinges)                                               \
  X(Button_About)                                                   \
  X(Button_List)                                                    \
  X(Button_Back)                                                    \
  /* navigation: scrolling */                                       \
  X(page_bar)                                                       \
  X(page_slider)                                                    \
  X(List_bar)                                                       \
  X(List_slider)                                                    \
  X(List_bar2)                                                      \
  X(List_slider2)                                                   \
  X(follower)                                                       \
  X(scroll_button)                                                  \
  /* learning screens: prayer lessons */                            \
  X(Difinition_Texture)                                             \
  X(Types_Texture)                                                  \
  X(Steps_Texture)                                                  \
  X(Conditions_Texture)                                             \
  X(prayer_Texture)                                                 \
  X(Button_prayer_Video)                                            \
  X(Button_Difinition)                                              \
  X(Button_Types)                                                   \
  X(Button_Steps)                                                   \
  X(Button_Conditions)                                              \
  X(Button_PrayersList)                                             \
  X(Button_Subh)                                                    \
  X(Button_Duhr)                                                    \
  X(Button_Asr)                                                     \
  X(Button_maghrib)                                                 \
  X(Button_ishaa)                                                   \
  /* learning screens: ablution and About */                        \
  X(About_Texture)                                                  \
  X(Ablutions_Texture)                                              \
  X(Button_Check_Update)                                            \
  X(Button_Features_Update)                                         \
  X(Button_Ablutions_Kids)                                          \
  X(Button_Ablutions_Adult)                                         \
  /* Quran: the recitation player */                                \
  X(MusicPlayer)                                                    \
  X(Button_Play)                                                    \
  X(Button_Next)                                                    \
  X(Button_Preview)                                                 \
  /* Quran: tabs, list headers and the surah items */               \
  X(Button_QuranS)                                                  \
  X(Button_QuranP)                                                  \
  X(Button_Anachid)                                                 \
  X(Button_Quran1)                                                  \
  X(Button_Quran2)                                                  \
  X(Button_Sowar_Al_Fatiha)                                         \
  X(Button_Sowar_AN_nas)                                            \
  X(Button_Sowar_Al_Falak)                                          \
  X(Button_Sowar_Al_Ikhlas)                                         \
  X(Button_Sowar_Al_masad)                                          \
  X(Button_Sowar_An_Nasr)                                           \
  X(Button_Sowar_Al_Kafirun)                                        \
  X(Button_Sowar_Al_Kawtar)                                         \
  X(Button_Sowar_Al_Maaaon)                                         \
  X(Button_Sowar_Kuraich)                                           \
  X(Button_Sowar_Al_Fiil)                                           \
  X(Button_Sowar_Al_Homaza)                                         \
  X(Button_Sowar_Al_Asr)                                            \
  X(Button_Sowar_At_takater)                                        \
  X(Button_Sowar_Al_Qariah)                                         \
  X(Button_Sowar_Al_Adiyat)                                         \
  X(Button_Sowar_Azalzala)                                          \
  X(Button_Sowar_Al_Bayinah)                                        \
  X(Button_Sowar_Al_Qadr)                                           \
  X(Button_Sowar_Al_Alak)                                           \
  X(Button_Sowar_Al_Tiin)                                           \
  X(Button_Sowar_Al_charh)                                          \
  X(Button_Sowar_Ad_Duha)                                           \
  X(Button_Sowar_Al_Lail)                                           \
  /* Quran: the page viewer */                                      \
  X(Texture_Sowar)                                                  \
  X(Menu_Exit_Image)                                                \
  X(Button_Exit_Image)                                              \
  X(Hider2)                                                         \
  X(Photo_Controller)                                               \
  X(Button_Next_Image)                                              \
  X(Button_Last_Image)                                              \
  /* Quran: the page about the surahs (a page like the lessons') */ \
  X(Surahs_Texture)                                                 \
  /* settings */                                                    \
  X(General_Settings)                                               \
  X(Button_Theme)                                                   \
  X(Button_Notification)                                            \
  X(Button_Ads)                                                     \
  X(Notification_ON_OFF)                                            \
  X(ADS_ON_OFF)                                                     \
  X(small_Hud)                                                      \
  X(ThemeMenu)                                                      \
  X(Button_ThemeLight)                                              \
  X(Button_ThemeDark)                                               \
  X(Button_Cancel)                                                  \
  X(Button_choose1)                                                 \
  X(Button_choose2)                                                 \
  /* advertising */                                                 \
  X(o_Control)                                                      \
  X(o_banner)                                                       \
  X(o_image)                                                        \
  X(Admob_Banner)                                                   \
  X(Admob_Ads)                                                      \
  X(object113)
// clang-format on

namespace type {
#define PRAYER_APP_TYPE_ID(name) name,
// Numbers run from 0 in list order: FO is 0, Loading_Page 1, Loading_obj 2, Button_Parents 3.
// count stands after the last entry, so it equals the number of types and is not a type itself.
// Inserting or moving a line renumbers what follows, so a number is only meaningful within one
// build; anything kept outside it should use the name. The enum is unscoped with rt::TypeId
// beneath it, so type::FO passes as an rt::TypeId without a cast, while the namespace keeps plain
// names such as image out of the global scope. A name listed twice does not compile.
enum : rt::TypeId { PRAYER_APP_OBJECT_TYPES(PRAYER_APP_TYPE_ID) count };
#undef PRAYER_APP_TYPE_ID
}  // namespace type

namespace core {

// The # operator makes a string of the entry exactly as it is spelled, so X(Forground) gives
// "Forground". Changing a spelling in the list therefore changes the text that type_named matches,
// and assets or layouts that use the old spelling would no longer find their type. The entry is
// not macro-expanded here, whereas the enumerator above is: a macro from some other header with
// the same name as an entry would alter the enumerator but not the string.
#define PRAYER_APP_TYPE_NAME(name) #name,
// Entry i is the name of type number i, because both come from the same list in the same order:
// kTypeNames[3] is "Button_Parents" and type::Button_Parents is 3. Indexing with a type number is
// the way back from number to name, and the number must be below type::count, as operator[] does
// not check it. The views point at string literals, so they stay valid for the whole run and can
// be copied freely. Being inline, the array is one object shared by every source file that
// includes this header.
inline constexpr std::array<std::string_view, type::count> kTypeNames = {PRAYER_APP_OBJECT_TYPES(PRAYER_APP_TYPE_NAME)};
#undef PRAYER_APP_TYPE_NAME

// Compares the whole name, with case: "FO" gives 0, while "fo", an empty name or "count" gives
// nullopt. Since 0 is a real type, callers must test whether the optional holds a value, not
// whether the number is nonzero. Each call walks the list from the start and an unknown name costs
// a full pass, so code that already knows its type should use type::Name and leave this for names
// that arrive as text.
std::optional<rt::TypeId> type_named(std::string_view name);

}  // namespace core
