// The object types of advertising.
#pragma once

#include "core/registry.hpp"

namespace ads {
void register_types(core::TypeRegistry& r);
}  // namespace ads
