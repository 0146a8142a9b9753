// The reminders' ledger on a fake clock: each prayer reminded once, at its
// time or the chosen minutes before it; after the clock jumps on, a late
// reminder is shown up to 30 minutes late and dropped after; after it goes
// back, none is repeated; across a change of daylight saving time, of the
// place's zone and of the place itself.
#include <gtest/gtest.h>

#include "timetable/reminders.hpp"
#include "times/solar.hpp"

namespace {

using timetable::Choices;
using timetable::Reminder;
using timetable::ReminderLedger;
using times::Time;

Choices at(double latitude, double longitude, const std::string& zone, int remind_before = 0) {
  Choices c;
  c.place = timetable::Place{latitude, longitude, zone, ""};
  c.remind_before = remind_before;
  return c;
}

platform::ZoneOffset zone_of(const Choices& c) { return *platform::time_zone(c.place->timezone); }

// The prayer's instant on a local date, as the times library gives it.
double prayer(const Choices& c, times::CivilDate date, Time t) {
  return double((*times::prayer_times(date, {c.place->latitude, c.place->longitude}, c.times, zone_of(c)))[t]);
}

double midnight(const Choices& c, times::CivilDate date) {
  double utc = double(times::days_from_civil(date)) * 86400;
  return utc - double(zone_of(c)(times::Instant(utc)));
}

struct Shown {
  Time prayer;
  double at;  // the clock when it was shown
  bool operator==(const Shown&) const = default;
};

// Looks at the ledger every minute from `from` to `to`, as the agent does.
std::vector<Shown> walk(ReminderLedger& ledger, const Choices& c, double from, double to, double step = 60) {
  std::vector<Shown> out;
  for (double now = from; now <= to; now += step)
    for (const Reminder& r : ledger.take_due(c, zone_of(c), now)) out.push_back({r.prayer, now});
  return out;
}

const times::CivilDate kDay{2024, 3, 31};  // London's clocks go forward at 01:00 UTC

TEST(Reminders, EachPrayerOnceAtItsTimeOrTheChosenMinutesBefore) {
  for (int before : {0, 10}) {
    for (const Choices& c : {at(21.4225, 39.8262, "Asia/Riyadh", before), at(51.5074, -0.1278, "Europe/London", before)}) {
      double start = midnight(c, kDay);
      ReminderLedger ledger(start);
      std::vector<Shown> expected;
      for (Time t : {Time::Fajr, Time::Dhuhr, Time::Asr, Time::Maghrib, Time::Isha})
        expected.push_back({t, prayer(c, kDay, t) - before * 60});
      EXPECT_EQ(walk(ledger, c, start, start + 86399), expected) << c.place->timezone << " " << before;
      EXPECT_EQ(walk(ledger, c, start, start + 86399), std::vector<Shown>{}) << "the same day again: none twice";
    }
  }
}

TEST(Reminders, AClockThatJumpsOnShowsWhatIsAtMostHalfAnHourLate) {
  Choices c = at(21.4225, 39.8262, "Asia/Riyadh");
  double dhuhr = prayer(c, kDay, Time::Dhuhr), asr = prayer(c, kDay, Time::Asr);
  struct Case {
    double jump_to;
    std::vector<Time> shown;
  } cases[] = {
      {dhuhr + 15 * 60, {Time::Dhuhr}},
      {dhuhr + 30 * 60, {Time::Dhuhr}},
      {dhuhr + 31 * 60, {}},
      {asr + 20 * 60, {Time::Asr}},  // Dhuhr hours late is dropped, Asr shown
  };
  for (const Case& k : cases) {
    ReminderLedger ledger(dhuhr - 3600);
    std::vector<Time> shown;
    for (const Reminder& r : ledger.take_due(c, zone_of(c), k.jump_to)) shown.push_back(r.prayer);
    EXPECT_EQ(shown, k.shown) << k.jump_to - dhuhr;
    EXPECT_EQ(ledger.take_due(c, zone_of(c), k.jump_to + 60).size(), 0u) << "the dropped ones are done too";
  }
}

TEST(Reminders, AClockSetBackRepeatsNoneUnlessSetBackDays) {
  Choices c = at(21.4225, 39.8262, "Asia/Riyadh");
  double start = midnight(c, kDay), asr = prayer(c, kDay, Time::Asr);
  ReminderLedger ledger(start);
  EXPECT_EQ(walk(ledger, c, start, asr).size(), 3u);
  // Two hours back, then on to the day's end: only Maghrib and Isha.
  std::vector<Shown> again = walk(ledger, c, asr - 7200, start + 86399);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0].prayer, Time::Maghrib);
  // Set back three days, the clock is taken as it is: that day's reminders come.
  double earlier = start - 3 * 86400;
  EXPECT_EQ(walk(ledger, c, earlier, earlier + 86399).size(), 5u);
}

TEST(Reminders, AChangeOfThePlacesZoneOrOfThePlaceWhileWaiting) {
  Choices makkah = at(21.4225, 39.8262, "Asia/Riyadh");
  double start = midnight(makkah, kDay), dhuhr = prayer(makkah, kDay, Time::Dhuhr);
  ReminderLedger ledger(start);
  EXPECT_EQ(walk(ledger, makkah, start, dhuhr).size(), 2u);
  // The same place in another zone: the instants are the same, none repeats.
  Choices dubai_zone = at(21.4225, 39.8262, "Asia/Dubai");
  std::vector<Shown> rest = walk(ledger, dubai_zone, dhuhr + 60, start + 86399);
  ASSERT_EQ(rest.size(), 3u);
  EXPECT_EQ(rest[0], (Shown{Time::Asr, prayer(makkah, kDay, Time::Asr)}));

  // A new place chosen after Dhuhr: its own next prayer, at its time.
  ReminderLedger moved(start);
  walk(moved, makkah, start, dhuhr);
  Choices cairo = at(30.0444, 31.2357, "Africa/Cairo");
  double cairo_dhuhr = prayer(cairo, kDay, Time::Dhuhr);
  ASSERT_GT(cairo_dhuhr, dhuhr);
  std::vector<Shown> there = walk(moved, cairo, dhuhr + 60, cairo_dhuhr);
  EXPECT_EQ(there, (std::vector<Shown>{{Time::Dhuhr, cairo_dhuhr}}));
  EXPECT_EQ(*moved.next_due(cairo, zone_of(cairo), cairo_dhuhr + 60), prayer(cairo, kDay, Time::Asr));
}

TEST(Reminders, NoneWithoutAPlaceAndTheirWords) {
  Choices nowhere;
  ReminderLedger ledger(0);
  EXPECT_TRUE(ledger.take_due(nowhere, platform::ZoneOffset([](std::int64_t) { return 0L; }), 1e9).empty());
  EXPECT_FALSE(ledger.next_due(nowhere, platform::ZoneOffset([](std::int64_t) { return 0L; }), 1e9));

  Choices c = at(21.4225, 39.8262, "Asia/Riyadh", 10);
  c.place->name = "مكة المكرمة";
  Reminder dhuhr{Time::Dhuhr, times::Instant(midnight(c, kDay) + 12 * 3600 + 25 * 60), 0};
  dhuhr.due = dhuhr.prayer_at - 600;
  timetable::ReminderText text = timetable::reminder_text(dhuhr, c, zone_of(c));
  EXPECT_EQ(text.title, "صلاة الظهر بعد 10 دقائق");
  EXPECT_EQ(text.body, "الظهر 12:25 في مكة المكرمة");
  dhuhr.due = dhuhr.prayer_at;
  EXPECT_EQ(timetable::reminder_text(dhuhr, c, zone_of(c)).title, "صلاة الظهر");
}

}  // namespace
