#include "core/subsystems.hpp"

namespace quran {
void register_types(core::TypeRegistry&) {}
}  // namespace quran

namespace quran {
void arrange_page_list(rt::World&) {}
void turn_pages(rt::World&, navigation::ScrollButton&) {}
}  // namespace quran
