#include "core/subsystems.hpp"
#include "navigation/drawer.hpp"

namespace navigation {
void register_types(core::TypeRegistry& r) { register_drawer(r); }
}  // namespace navigation
