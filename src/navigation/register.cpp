/*
 * Registers the navigation's type names, then its drawer and scrolling types, and hands
 * drawer_step to the application's hooks.
 */
#include "navigation/register.hpp"

#include "navigation/drawer.hpp"
#include "navigation/scrolling.hpp"
#include "navigation/types.hpp"

namespace navigation {
void register_types(core::TypeRegistry& r) {
  r.name_types(kFirstType, kTypeNames);
  register_drawer(r);
  register_scrolling(r);
}

void add_hooks(core::AppHooks& hooks) { hooks.drawer_step = drawer_step; }
}  // namespace navigation
