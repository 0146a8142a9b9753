#include "quran/register.hpp"

namespace quran {
void register_types(core::TypeRegistry&) {}
}  // namespace quran
