/*
 * Registers the page types, then the tab types, in one registry.
 */
#include "screens/register.hpp"

#include "screens/pages.hpp"

namespace screens {
void register_types(core::TypeRegistry& r) {
  register_pages(r);
  register_tabs(r);
}
}  // namespace screens
