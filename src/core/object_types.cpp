/*
 * Turns a type or screen name into its id by linear search, the id being the name's index; an
 * unknown name gives nullopt.
 */
#include "core/object_types.hpp"

namespace core {

std::optional<rt::TypeId> type_named(std::string_view name) {
  for (size_t i = 0; i < kTypeNames.size(); ++i)
    if (kTypeNames[i] == name) return static_cast<rt::TypeId>(i);
  return std::nullopt;
}

std::optional<rt::ScreenId> screen_named(std::string_view name) {
  for (size_t i = 0; i < kScreenNames.size(); ++i)
    if (kScreenNames[i] == name) return static_cast<rt::ScreenId>(i);
  return std::nullopt;
}

}  // namespace core
