// The object types of the settings section.
#pragma once

#include "core/hooks.hpp"
#include "core/registry.hpp"

namespace settings {
void register_types(core::TypeRegistry& r);
// The theme dialog, as Escape asks for it.
void add_hooks(core::AppHooks& hooks);
}  // namespace settings
