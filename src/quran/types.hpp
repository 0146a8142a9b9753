// The names of the Quran section's object types: the recitation player,
// the tabs, list headers and surah items, and the page viewer.
#pragma once

#include "core/type_list.hpp"

// clang-format off
#define PRAYER_APP_QURAN_TYPES(X)               \
  /* the recitation player */                   \
  X(MusicPlayer)                                \
  X(Button_Play)                                \
  X(Button_Next)                                \
  X(Button_Preview)                             \
  /* tabs, list headers and the surah items */  \
  X(Button_QuranS)                              \
  X(Button_QuranP)                              \
  X(Button_Anachid)                             \
  X(Button_Quran1)                              \
  X(Button_Quran2)                              \
  X(Button_Sowar_Al_Fatiha)                     \
  X(Button_Sowar_AN_nas)                        \
  X(Button_Sowar_Al_Falak)                      \
  X(Button_Sowar_Al_Ikhlas)                     \
  X(Button_Sowar_Al_masad)                      \
  X(Button_Sowar_An_Nasr)                       \
  X(Button_Sowar_Al_Kafirun)                    \
  X(Button_Sowar_Al_Kawtar)                     \
  X(Button_Sowar_Al_Maaaon)                     \
  X(Button_Sowar_Kuraich)                       \
  X(Button_Sowar_Al_Fiil)                       \
  X(Button_Sowar_Al_Homaza)                     \
  X(Button_Sowar_Al_Asr)                        \
  X(Button_Sowar_At_takater)                    \
  X(Button_Sowar_Al_Qariah)                     \
  X(Button_Sowar_Al_Adiyat)                     \
  X(Button_Sowar_Azalzala)                      \
  X(Button_Sowar_Al_Bayinah)                    \
  X(Button_Sowar_Al_Qadr)                       \
  X(Button_Sowar_Al_Alak)                       \
  X(Button_Sowar_Al_Tiin)                       \
  X(Button_Sowar_Al_charh)                      \
  X(Button_Sowar_Ad_Duha)                       \
  X(Button_Sowar_Al_Lail)                       \
  /* the page viewer */                         \
  X(Texture_Sowar)                              \
  X(Menu_Exit_Image)                            \
  X(Button_Exit_Image)                          \
  X(Hider2)                                     \
  X(Photo_Controller)                           \
  X(Button_Next_Image)                          \
  X(Button_Last_Image)
// clang-format on

PRAYER_APP_DECLARE_TYPES(quran, PRAYER_APP_QURAN_TYPES)
