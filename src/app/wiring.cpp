/*
 * Collects the object types of the subsystems through one local registry and hands its table out
 * by move, since the registry ends with the call. The screen table starts as a copy, so hooks
 * never reach kScreenRows.
 */
#include "app/wiring.hpp"

#include "ads/register.hpp"
#include "core/register.hpp"
#include "navigation/register.hpp"
#include "quran/register.hpp"
#include "screens/register.hpp"
#include "settings/register.hpp"

namespace app {

rt::TypeTable build_types() {
  core::TypeRegistry r;
  core::register_types(r);
  navigation::register_types(r);
  screens::register_types(r);
  quran::register_types(r);
  settings::register_types(r);
  ads::register_types(r);
  return std::move(r.table());
}

core::ScreenTable build_screen_table() {
  core::ScreenTable table = core::kScreenRows;
  quran::add_screen_hooks(table);
  return table;
}

}  // namespace app
