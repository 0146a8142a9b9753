// The object types of the settings section.
#pragma once

#include "core/registry.hpp"

namespace settings {
void register_types(core::TypeRegistry& r);
}  // namespace settings
