#include "ads/register.hpp"

namespace ads {
void register_types(core::TypeRegistry&) {}
}  // namespace ads
