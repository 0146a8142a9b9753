/*
 * Enters the timetable's type names in the registry, then has each group of objects add its own
 * types to the same registry.
 */
#include "timetable/register.hpp"

#include "timetable/place_chooser.hpp"
#include "timetable/prayer_time_link.hpp"
#include "timetable/settings_rows.hpp"
#include "timetable/times_panel.hpp"
#include "timetable/types.hpp"

namespace timetable {
void register_types(core::TypeRegistry& r) {
  r.name_types(kFirstType, kTypeNames);
  register_times_panel(r);
  register_prayer_time_link(r);
  register_settings_rows(r);
  register_place_chooser(r);
}
}  // namespace timetable
