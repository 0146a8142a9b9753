#include "core/subsystems.hpp"

namespace quran {
void register_types(core::TypeRegistry&) {}
}  // namespace quran
