/*
 * Works out a button's words once, when it is created, and afterwards just draws them.
 * PrayerTimeLink takes the prayer from the current screen's row, reckons its time for the stored
 * place and hands the sentence to LinkButton, which keeps it for draw. A time that cannot be told
 * comes back as an empty string, and the link then shows its general title.
 */
#include "timetable/prayer_time_link.hpp"

#include <cmath>

#include "core/screens.hpp"
#include "platform/time_zones.hpp"
#include "platform/utf8.hpp"
#include "text/arabic.hpp"
#include "timetable/choices.hpp"
#include "timetable/types.hpp"
#include "timetable/words.hpp"

namespace timetable {
namespace {

// Over the page, like its other controls.
constexpr int kDepth = 20;

// The time each prayer page (0 Subh to 4 Ishaa) tells of.
constexpr times::Time kPageTimes[] = {times::Time::Fajr, times::Time::Dhuhr, times::Time::Asr, times::Time::Maghrib,
                                      times::Time::Isha};

constexpr core::ButtonRow kLink[] = {{.type = type::Prayer_Time_Link,
                                      .strip = "spr_Prayer_Time_Link",
                                      .depth = kDepth,
                                      .leads_to = screen::rm_Prayer_Times,
                                      .action = core::go_to_screen_it_leads_to}};

constexpr core::ThemedColour kInk{"heading", "heading"};
// The arrow that says the row leads on, at its left (forward, right to left).
constexpr double kArrowDx = -170;

// The page's prayer's time today at the place ("05:17"), or "".
std::string time_today(rt::World& w, const Choices& c, int page) {
  if (!c.place) return "";
  auto zone = platform::time_zone(c.place->timezone);
  if (!zone) return "";
  auto now = times::Instant(std::floor(w.wall_clock()));
  // The date is the place's own, taken through its zone; near midnight the device's date can
  // differ by a day.
  auto today = times::prayer_times(times::local_minute(now, *zone).date, {c.place->latitude, c.place->longitude},
                                   c.times, *zone);
  if (!today) return "";
  return times::clock_text(times::local_minute((*today)[kPageTimes[page]], *zone).minute_of_day);
}

}  // namespace

// Looks up the arrow as well, so a subclass that skips this call would draw with kNoStrip.
void LinkButton::set_words(rt::World& w, std::u32string text) {
  text_ = std::move(text);
  arrow_ = w.strip("Button_open");
}

void PrayerTimeLink::on_create(rt::World& w) {
  auto page = core::screen_row(w).prayer;
  // A screen without a prayer leaves page empty, and kPageTimes is then never indexed; otherwise
  // page must be 0 to 4.
  std::string at = page ? time_today(w, read_choices(w), *page) : "";
  set_words(w, at.empty() ? std::u32string(U"مواقيت الصلاة")
                    : U"وقت " + std::u32string(time_name(kPageTimes[*page])) + U" اليوم " + platform::decoded_utf8(at));
}

void LinkButton::draw(rt::World& w) {
  PushButton::draw(w);
  {
    core::TextStyle style(w);
    style.use("font_Universal2_Small", kInk);
    say(w, x, y, text_);
  }
  w.canvas().sprite(arrow_, 0, x + kArrowDx, y);
}

void register_prayer_time_link(core::TypeRegistry& r) { core::register_buttons<PrayerTimeLink>(r, kLink); }

}  // namespace timetable
