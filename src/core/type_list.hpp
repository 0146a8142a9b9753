// How a subsystem declares its object types: one list of names, spelled as
// the app's assets and layouts spell them, from which come its ids (in
// namespace type: code refers to a type as type::Name) and its table of
// names. Each subsystem has a range of ids of its own, so that adding a
// type to one changes no other's ids, and only the code that includes its
// list is built again.
#pragma once

#include <iterator>
#include <string_view>

#include "runtime/instance.hpp"

namespace core {

// The first id of each subsystem's range.
enum class TypeRange : rt::TypeId {
  core = 0,
  navigation = 100,
  screens = 200,
  quran = 300,
  settings = 400,
  ads = 500,
  timetable = 600,
};
inline constexpr rt::TypeId kTypesPerRange = 100;

}  // namespace core

#define PRAYER_APP_TYPE_ID(name) name,
#define PRAYER_APP_TYPE_NAME(name) #name,

// In a subsystem's list header, after its list LIST(X):
//   PRAYER_APP_DECLARE_TYPES(quran, PRAYER_APP_QURAN_TYPES)
// declares type::MusicPlayer, ... and quran::kFirstType and quran::kTypeNames
// (the name of id kFirstType + i at i), for its registration.
#define PRAYER_APP_DECLARE_TYPES(subsystem, LIST)                                                           \
  namespace type {                                                                                         \
  enum : rt::TypeId {                                                                                      \
    subsystem##_range = rt::TypeId(core::TypeRange::subsystem),                                            \
    LIST(PRAYER_APP_TYPE_ID) subsystem##_range_end                                                         \
  };                                                                                                       \
  }                                                                                                        \
  namespace subsystem {                                                                                    \
  inline constexpr rt::TypeId kFirstType = type::subsystem##_range + 1;                                    \
  inline constexpr std::string_view kTypeNames[] = {LIST(PRAYER_APP_TYPE_NAME)};                           \
  static_assert(std::size(kTypeNames) < core::kTypesPerRange, "the subsystem's types outgrow its range"); \
  }
