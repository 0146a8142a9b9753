#include "core/subsystems.hpp"

namespace core {
void register_types(TypeRegistry&) {}
void set_screen_steps(rt::ScreenTable&) {}
}  // namespace core
