/*
 * Turns prayer times into reminders and tracks which are done. pending gathers candidates without
 * changing the ledger; take_due uses them up by moving done_until_ forward, while next_due just
 * looks ahead. The mark is a prayer's time, not its due time, so it can lie ahead of the clock.
 */
#include "timetable/reminders.hpp"

#include <algorithm>
#include <cmath>

#include "platform/utf8.hpp"
#include "timetable/words.hpp"

namespace timetable {
namespace {

constexpr times::Time kPrayers[] = {times::Time::Fajr, times::Time::Dhuhr, times::Time::Asr, times::Time::Maghrib,
                                    times::Time::Isha};
constexpr double kDay = 86400;
constexpr double kLookAhead = 2 * kDay;

long local_day(double at, const platform::ZoneOffset& zone) {
  return times::days_from_civil(times::local_minute(times::Instant(std::floor(at)), zone).date);
}

}  // namespace

ReminderText reminder_text(const Reminder& r, const Choices& c, const platform::ZoneOffset& zone) {
  std::string name = platform::encode_utf8(time_name(r.prayer));
  long minutes = std::lround(double(r.prayer_at - r.due) / 60);
  std::string title = "صلاة " + name;
  if (minutes > 0) title += " بعد " + std::to_string(minutes) + (minutes <= 10 ? " دقائق" : " دقيقة");
  std::string body = name + " " + times::clock_text(times::local_minute(r.prayer_at, zone).minute_of_day);
  if (c.place && !c.place->name.empty()) body += " في " + c.place->name;
  return {title, body};
}

std::vector<Reminder> ReminderLedger::pending(const Choices& c, const platform::ZoneOffset& zone, double now,
                                              double until) const {
  std::vector<Reminder> out;
  if (!c.place) return out;
  double lead = c.remind_before * 60.0;
  double from = std::max(done_until_, now - kDay);
  times::PrayerTimesReckoner reckon({c.place->latitude, c.place->longitude}, c.times, zone);
  // The lead widens the end: at 23:50 with 60 minutes' lead, a prayer at 00:30 tomorrow is already
  // due. Days and kPrayers run in time order, which gives the oldest-first result without a sort.
  for (long day = local_day(from, zone) - 1, last = local_day(until + lead, zone); day <= last; ++day) {
    auto times = reckon(times::civil_from_days(day));
    if (!times) continue;
    for (times::Time t : kPrayers) {
      Reminder r{t, (*times)[t], (*times)[t] - times::Instant(lead)};
      // Strictly after from, so the prayer that done_until_ stands on is not offered again.
      if (double(r.prayer_at) > from && double(r.due) <= until) out.push_back(r);
    }
  }
  return out;
}

std::vector<Reminder> ReminderLedger::take_due(const Choices& c, const platform::ZoneOffset& zone, double now) {
  // A smaller step back keeps the mark, so reminders already shown stay done.
  if (now < done_until_ - kClockBackLimit) done_until_ = now;
  std::vector<Reminder> shown;
  for (const Reminder& r : pending(c, zone, now, now)) {
    if (now - double(r.due) <= kLateLimit) shown.push_back(r);
    // Dropped reminders move the mark too. With 10 minutes' lead, taking the 12:25 prayer at 12:15
    // sets it to 12:25.
    done_until_ = std::max(done_until_, double(r.prayer_at));
  }
  return shown;
}

std::optional<double> ReminderLedger::next_due(const Choices& c, const platform::ZoneOffset& zone, double now) const {
  std::vector<Reminder> ahead = pending(c, zone, now, now + kLookAhead);
  if (ahead.empty()) return std::nullopt;
  return double(ahead.front().due);
}

}  // namespace timetable
