#include "core/subsystems.hpp"

namespace screens {
void register_types(core::TypeRegistry&) {}
}  // namespace screens
