// The object types of the Quran section.
#pragma once

#include "core/registry.hpp"

namespace quran {
void register_types(core::TypeRegistry& r);
}  // namespace quran
