// The prayer-times screen's panel (Prayer_Times_Panel): the place, today's
// Gregorian and Hijri dates, the six times with the next one marked and a
// countdown to it, and the qibla; without a place, a word that none is set.
// It reads the choices when it is made and reckons the day again when the
// wall clock passes midnight.
#pragma once

#include <optional>

#include "core/registry.hpp"
#include "platform/time_zones.hpp"
#include "runtime/world.hpp"
#include "timetable/choices.hpp"
#include "times/hijri.hpp"

namespace timetable {

class TimesPanel : public rt::Instance {
 public:
  void create(rt::World& w) override;
  void update(rt::World& w) override;
  void draw(rt::World& w) override;

 private:
  void reckon(rt::World& w, const times::CivilDate& date);
  void draw_qibla(rt::World& w, double bearing);

  Choices choices_;
  platform::ZoneOffset zone_;
  std::optional<times::CivilDate> date_;  // the local date of the times
  std::optional<times::DayTimes> today_, tomorrow_;
  times::HijriDate hijri_;
  double now_ = 0;  // the wall clock at the last update
  platform::StripId dial_ = platform::kNoStrip;
};

void register_times_panel(core::TypeRegistry& r);

}  // namespace timetable
