// The reminders of the five prayers (sunrise has none) at the chosen
// place: each at its prayer's time less the chosen minutes, shown once.
// The ledger remembers up to which prayer the reminders are done, so that
// none is shown twice whatever the wall clock does; a reminder that falls
// due while nobody looks (the machine asleep, the clock moved on) is still
// shown when next looked at, unless it is more than 30 minutes late, when
// it is dropped instead.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/time_zones.hpp"
#include "timetable/choices.hpp"

namespace timetable {

struct Reminder {
  times::Time prayer;
  times::Instant prayer_at;  // the prayer's time
  times::Instant due;        // less the minutes before it
};

// What a reminder says, in Arabic in logical order: "صلاة الظهر" or
// "صلاة الظهر بعد 10 دقائق", and "الظهر 12:25 في مكة المكرمة".
// The sound the reminders agent plays with each reminder, when a content
// pack gives one (none is shipped).
inline constexpr const char* kReminderSound = "snd_Reminder";

struct ReminderText {
  std::string title, body;
};
ReminderText reminder_text(const Reminder& r, const Choices& c, const platform::ZoneOffset& zone);

class ReminderLedger {
 public:
  static constexpr double kLateLimit = 30 * 60;  // seconds after its due time a reminder is still shown
  static constexpr double kClockBackLimit = 86400;  // a clock set back further than this starts afresh

  // Done with every prayer up to `done_until` (seconds since 1970).
  explicit ReminderLedger(double done_until) : done_until_(done_until) {}

  // The reminders due by `now` that are not done yet, oldest first, to be
  // shown; the ones too late are dropped. All of them are done afterwards.
  std::vector<Reminder> take_due(const Choices& c, const platform::ZoneOffset& zone, double now);
  // When the next reminder not done falls due (it may be past), within two
  // days of `now`; none without a place.
  std::optional<double> next_due(const Choices& c, const platform::ZoneOffset& zone, double now) const;

  double done_until() const { return done_until_; }

 private:
  // The reminders of the prayers after done_until_ whose due time comes by
  // `until`, oldest first.
  std::vector<Reminder> pending(const Choices& c, const platform::ZoneOffset& zone, double now, double until) const;

  double done_until_;
};

}  // namespace timetable
