/*
 * Reads the hooks from the app-wide values and tests a point against the types a shield set
 * selects.
 */
#include "core/hooks.hpp"

#include "core/app_values.hpp"

namespace core {

const AppHooks& app_hooks(const rt::World& w) {
  static const AppHooks none;
  const AppHooks* hooks = w.values<Globals>().hooks;
  return hooks ? *hooks : none;
}

bool pointer_over(const rt::World& w, Shields shields) { return point_over(w, shields, w.input().x, w.input().y); }

bool point_over(const rt::World& w, Shields shields, double x, double y) {
  const AppHooks& h = app_hooks(w);
  const std::optional<rt::TypeId>* types[] = {&h.viewer, &h.player, &h.list_cover, &h.backdrop};
  // The array order must follow Shield's bits: shields 5 tests viewer (bit 0) and list_cover (bit
  // 2).
  for (unsigned bit = 0; bit < 4; ++bit)
    if ((shields & (1u << bit)) && *types[bit] && w.point_over_any(**types[bit], x, y)) return true;
  return false;
}

}  // namespace core
