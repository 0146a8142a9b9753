#include "core/subsystems.hpp"

namespace navigation {
void register_types(core::TypeRegistry&) {}
}  // namespace navigation
