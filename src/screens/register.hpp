// The object types of the learning screens.
#pragma once

#include "core/registry.hpp"

namespace screens {
void register_types(core::TypeRegistry& r);
}  // namespace screens
