// The object types of the app's core: start-up, the screen controller and
// the furniture of every screen.
#pragma once

#include "core/hooks.hpp"
#include "core/registry.hpp"

namespace core {
void register_types(TypeRegistry& r);
// The shields that are the core's own: the list cover and the backdrop.
void add_hooks(AppHooks& hooks);
}  // namespace core
