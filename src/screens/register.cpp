/*
 * Names the learning screens' types, then registers their pages and tab buttons.
 */
#include "screens/register.hpp"

#include "screens/pages.hpp"
#include "screens/types.hpp"

namespace screens {
void register_types(core::TypeRegistry& r) {
  r.name_types(kFirstType, kTypeNames);
  register_pages(r);
  register_tabs(r);
}
}  // namespace screens
