// The object types of the navigation: the drawer and scrolling.
#pragma once

#include "core/registry.hpp"

namespace navigation {
void register_types(core::TypeRegistry& r);
}  // namespace navigation
