#include "quran/register.hpp"

#include "quran/player.hpp"

namespace quran {
void register_types(core::TypeRegistry& r) { register_player(r); }
}  // namespace quran
