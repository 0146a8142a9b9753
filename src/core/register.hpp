// The object types of the app's core: start-up, the screen controller and
// the furniture of every screen.
#pragma once

#include "core/registry.hpp"

namespace core {
void register_types(TypeRegistry& r);
}  // namespace core
