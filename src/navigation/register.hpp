// The object types of the navigation: the drawer and scrolling.
#pragma once

#include "core/hooks.hpp"
#include "core/registry.hpp"

namespace navigation {
void register_types(core::TypeRegistry& r);
// The drawer's step of the screen controller.
void add_hooks(core::AppHooks& hooks);
}  // namespace navigation
