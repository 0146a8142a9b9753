// The surah catalogue: the twenty-four short surahs whose recitations the
// player plays and whose pages the viewer opens, keyed by track number.
// Track 1 is Al-Fatiha; tracks 2 to 24 are the surahs numbered 114 down to
// 92 in the Quran. Constant data: nothing reads it from a file.
#pragma once

#include <array>
#include <optional>

#include "core/object_types.hpp"
#include "quran/types.hpp"

namespace quran {

inline constexpr int kTracks = 24;
// Tracks 1 to 12 form the first list on rm_Quran, 13 to 24 the second.
inline constexpr int kFirstListEnd = 12;

struct Track {
  int number = 0;                          // 1 to 24
  rt::TypeId item = 0;                     // its item in the lists
  const char* sound = nullptr;             // its recitation
  std::optional<int> page = std::nullopt;  // the page it opens in the viewer
};

// Item type and sound do not always spell the surah alike (tracks 9, 22
// and 24). The pages follow no single rule: tracks 1 to 18 open page
// track - 1, tracks 19 to 23 the page of their own number, and track 24
// none; no item opens page 18.
inline constexpr std::array<Track, kTracks> kCatalogue = {{
    {.number = 1, .item = type::Button_Sowar_Al_Fatiha, .sound = "snd_AL_Fatiha", .page = 0},
    {.number = 2, .item = type::Button_Sowar_AN_nas, .sound = "snd_AN_Nas", .page = 1},
    {.number = 3, .item = type::Button_Sowar_Al_Falak, .sound = "snd_Al_Falak", .page = 2},
    {.number = 4, .item = type::Button_Sowar_Al_Ikhlas, .sound = "snd_AL_Ikhlas", .page = 3},
    {.number = 5, .item = type::Button_Sowar_Al_masad, .sound = "snd_Al_Masad", .page = 4},
    {.number = 6, .item = type::Button_Sowar_An_Nasr, .sound = "snd_Al_Nasr", .page = 5},
    {.number = 7, .item = type::Button_Sowar_Al_Kafirun, .sound = "snd_Al_Kafirun", .page = 6},
    {.number = 8, .item = type::Button_Sowar_Al_Kawtar, .sound = "snd_Al_Kawtar", .page = 7},
    {.number = 9, .item = type::Button_Sowar_Al_Maaaon, .sound = "snd_Al_Maaaoon", .page = 8},
    {.number = 10, .item = type::Button_Sowar_Kuraich, .sound = "snd_Kuraich", .page = 9},
    {.number = 11, .item = type::Button_Sowar_Al_Fiil, .sound = "snd_Al_Fiil", .page = 10},
    {.number = 12, .item = type::Button_Sowar_Al_Homaza, .sound = "snd_Al_Homaza", .page = 11},
    {.number = 13, .item = type::Button_Sowar_Al_Asr, .sound = "snd_AL_Asr", .page = 12},
    {.number = 14, .item = type::Button_Sowar_At_takater, .sound = "snd_At_Takater", .page = 13},
    {.number = 15, .item = type::Button_Sowar_Al_Qariah, .sound = "snd_AL_Qariah", .page = 14},
    {.number = 16, .item = type::Button_Sowar_Al_Adiyat, .sound = "snd_AL_Adiyat", .page = 15},
    {.number = 17, .item = type::Button_Sowar_Azalzala, .sound = "snd_Azalzala", .page = 16},
    {.number = 18, .item = type::Button_Sowar_Al_Bayinah, .sound = "snd_Al_Bayinah", .page = 17},
    {.number = 19, .item = type::Button_Sowar_Al_Qadr, .sound = "snd_AL_Qadr", .page = 19},
    {.number = 20, .item = type::Button_Sowar_Al_Alak, .sound = "snd_Al_Alak", .page = 20},
    {.number = 21, .item = type::Button_Sowar_Al_Tiin, .sound = "snd_At_Tiin", .page = 21},
    {.number = 22, .item = type::Button_Sowar_Al_charh, .sound = "snd_Acharh", .page = 22},
    {.number = 23, .item = type::Button_Sowar_Ad_Duha, .sound = "snd_AD_Duha", .page = 23},
    {.number = 24, .item = type::Button_Sowar_Al_Lail, .sound = "snd_Alail"},
}};

// The row of a track number; nothing unless it is a whole number from 1
// to 24 (within the app's tolerance for reals).
const Track* track(double number);

// The surah's name: this frame of the name label strips.
constexpr int label_frame(const Track& t) { return t.number - 1; }
// The accordion list on rm_Quran that holds it: 1 or 2.
constexpr int list_of(const Track& t) { return t.number <= kFirstListEnd ? 1 : 2; }
// The artwork the player shows while the track is its current one.
constexpr const char* artwork_strip(const Track& t) {
  return list_of(t) == 1 ? "spr_Music_Default" : "spr_Music_CopyRight";
}

}  // namespace quran
