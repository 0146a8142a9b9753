#include "timetable/reminder_watch.hpp"

#include "core/app_values.hpp"
#include "timetable/choices.hpp"
#include "timetable/reminders.hpp"

namespace timetable {

void watch_reminders(rt::World& w) {
  core::Globals& g = core::globals(w);
  double now = w.wall_clock();
  // A clock set back looks again at once.
  if (g.reminders_looked_at >= 0 && now >= g.reminders_looked_at && now - g.reminders_looked_at < 1) return;
  g.reminders_looked_at = now;
  // Nothing is owed from before the app started or while the switch was off.
  if (g.reminders_done_until < 0 || g.TurnOffOn != 1) {
    g.reminders_done_until = now;
    return;
  }
  Choices c = read_choices(w);
  if (!c.place) return;
  auto zone = platform::time_zone(c.place->timezone);
  if (!zone) return;
  ReminderLedger ledger(g.reminders_done_until);
  for (const Reminder& r : ledger.take_due(c, *zone, now)) {
    ReminderText text = reminder_text(r, c, *zone);
    w.notify(text.title, text.body);
  }
  g.reminders_done_until = ledger.done_until();
}

std::string reminders_caption(rt::World& w) {
  Choices c = read_choices(w);
  if (!c.place) return "لم يُحدَّد مكانها بعد";
  std::string text = "بمواقيت " + (c.place->name.empty() ? std::string("مكانك") : c.place->name);
  // A closed browser cannot remind: said where it is the case.
  return core::globals(w).reminders_only_while_open ? text + " والصفحة مفتوحة" : text;
}

void add_hooks(core::AppHooks& hooks) {
  hooks.reminder_step = watch_reminders;
  hooks.reminders_caption = reminders_caption;
}

}  // namespace timetable
