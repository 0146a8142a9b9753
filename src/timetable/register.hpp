// The object types of the timetable.
#pragma once

#include "core/registry.hpp"

namespace timetable {
void register_types(core::TypeRegistry& r);
}  // namespace timetable
