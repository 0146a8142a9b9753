/*
 * Names the advertising types first, then adds the makers behind them.
 */
#include "ads/register.hpp"

#include "ads/advertising.hpp"
#include "ads/types.hpp"

namespace ads {
void register_types(core::TypeRegistry& r) {
  r.name_types(kFirstType, kTypeNames);
  register_advertising(r);
}
}  // namespace ads
