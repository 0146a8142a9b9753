/*
 * Finds a screen's id by name and the current screen's row.
 */
#include "core/screens.hpp"

#include "core/app_values.hpp"

namespace core {

std::optional<rt::ScreenId> screen_named(std::string_view name) {
  for (size_t i = 0; i < kScreenRows.size(); ++i)
    if (kScreenRows[i].name == name) return static_cast<rt::ScreenId>(i);
  return std::nullopt;
}

const ScreenRow& screen_row(const rt::World& w) {
  const ScreenTable* table = w.values<Globals>().screens;
  // Without a registered table the constant rows serve; at() throws for an id past the end.
  return (table ? *table : kScreenRows).at(w.screen());
}

}  // namespace core
