/*
 * Hands the given registry on to register_advertising, which adds the types.
 */
#include "ads/register.hpp"

#include "ads/advertising.hpp"

namespace ads {
void register_types(core::TypeRegistry& r) { register_advertising(r); }
}  // namespace ads
