/*
 * Collects what the subsystems register into object types, screen rows and core hooks. Each build
 * function fills a fresh result, while the two lookups share one type table, built at first use
 * and kept for the run. A type's id is its index in that table.
 */
#include "app/wiring.hpp"

#include <string>
#include <unordered_map>

#include "ads/register.hpp"
#include "core/register.hpp"
#include "navigation/register.hpp"
#include "quran/register.hpp"
#include "screens/register.hpp"
#include "settings/register.hpp"
#include "timetable/register.hpp"
#include "timetable/reminder_watch.hpp"

namespace app {
namespace {

const rt::TypeTable& app_types() {
  static const rt::TypeTable types = build_types();
  return types;
}

}  // namespace

rt::TypeTable build_types() {
  core::TypeRegistry r;
  core::register_types(r);
  navigation::register_types(r);
  screens::register_types(r);
  quran::register_types(r);
  settings::register_types(r);
  ads::register_types(r);
  timetable::register_types(r);
  return std::move(r.table());
}

core::ScreenTable build_screen_table() {
  core::ScreenTable table = core::kScreenRows;
  quran::add_screen_hooks(table);
  return table;
}

core::AppHooks build_app_hooks() {
  core::AppHooks hooks;
  core::add_hooks(hooks);
  navigation::add_hooks(hooks);
  quran::add_hooks(hooks);
  settings::add_hooks(hooks);
  timetable::add_hooks(hooks);
  return hooks;
}

std::optional<rt::TypeId> type_named(std::string_view name) {
  static const auto by_name = [] {
    std::unordered_map<std::string, rt::TypeId> out;
    const rt::TypeTable& types = app_types();
    // Nameless types are left out, and where two types share a name emplace keeps the lower id.
    for (size_t i = 0; i < types.size(); ++i)
      if (!types[i].name.empty()) out.emplace(types[i].name, rt::TypeId(i));
    return out;
  }();
  auto it = by_name.find(std::string(name));
  return it == by_name.end() ? std::nullopt : std::optional<rt::TypeId>(it->second);
}

std::string_view type_name(rt::TypeId type) {
  const rt::TypeTable& types = app_types();
  // The view points into the kept table, so it stays valid after the return; with 10 types, id 10
  // already gives an empty one.
  return type < types.size() ? std::string_view(types[type].name) : std::string_view();
}

}  // namespace app
