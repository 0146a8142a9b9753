/*
 * Hands the one registry to the drawer first, then to scrolling.
 */
#include "navigation/register.hpp"

#include "navigation/drawer.hpp"
#include "navigation/scrolling.hpp"

namespace navigation {
void register_types(core::TypeRegistry& r) {
  register_drawer(r);
  register_scrolling(r);
}
}  // namespace navigation
