#include "settings/register.hpp"

namespace settings {
void register_types(core::TypeRegistry&) {}
}  // namespace settings
