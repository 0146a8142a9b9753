/*
 * Draws the day's prayer times, both dates, a countdown to the next time and the qibla dial.
 * create reads the choices once, so later changes show when the panel is next created. update
 * follows the clock and calls reckon when the date at the place changes; draw works from those
 * kept results and the current second. An empty choices_.place or date_ means there is nothing to
 * show yet, and zone_ has meaning just when a place is set.
 */
#include "timetable/times_panel.hpp"

#include <cmath>
#include <cstdio>

#include "core/theme.hpp"
#include "platform/time_zones.hpp"
#include "platform/utf8.hpp"
#include "text/arabic.hpp"
#include "times/angles.hpp"
#include "times/qibla.hpp"
#include "timetable/types.hpp"
#include "timetable/words.hpp"

namespace timetable {
namespace {

// Over the page's background, under the foreground's bands.
constexpr int kDepth = 460;
constexpr double kDay = 86400;

// Where things stand, from the panel's centre (it is 440 x 500).
constexpr double kPlaceY = -222, kDateY = -190, kHijriY = -166, kFirstRowY = -122, kRowStep = 40, kNextY = 120;
// Names are right-aligned at kNameX and times left-aligned at kTimeX, so both grow inward from the
// row's ends. A highlighted band is 36 high in a step of 40, which leaves 4 between neighbouring
// bands.
constexpr double kNameX = 170, kTimeX = -170, kRowHalfWidth = 196, kRowHalfHeight = 18;
// The qibla: the dial at the foot's left, its words at the right.
constexpr double kDialX = -130, kDialY = 182, kQiblaTextX = 60, kQiblaTitleY = 166, kQiblaDegreesY = 196;
// On the dial, from its centre: the north mark, the needle's dots and the
// Kaaba at its tip.
constexpr double kNorthRadius = 38, kNeedleFrom = 8, kNeedleTo = 30, kNeedleStep = 5.5, kDot = 1.6, kKaabaRadius = 36,
                 kKaaba = 5;

constexpr const char32_t* kHijriMonths[12] = {U"محرم", U"صفر", U"ربيع الأول", U"ربيع الآخر", U"جمادى الأولى",
                                              U"جمادى الآخرة", U"رجب", U"شعبان", U"رمضان", U"شوال", U"ذو القعدة",
                                              U"ذو الحجة"};
constexpr const char32_t* kWeekdays[7] = {U"الخميس", U"الجمعة", U"السبت", U"الأحد", U"الاثنين", U"الثلاثاء",
                                           U"الأربعاء"};  // from a Thursday, as 1970-01-01 was
constexpr const char32_t* kMonths[12] = {U"يناير", U"فبراير", U"مارس", U"أبريل", U"مايو", U"يونيو",
                                         U"يوليو", U"أغسطس", U"سبتمبر", U"أكتوبر", U"نوفمبر", U"ديسمبر"};

constexpr core::ThemedColour kHeading{"heading", "heading"}, kInk{"ink", "ink"}, kMuted{"muted", "muted"},
    kNext{"accent", "gold"}, kNextFill{"btn_current", "btn_current"}, kGold{"gold", "gold"};

std::u32string clock(int minute_of_day) { return platform::decoded_utf8(times::clock_text(minute_of_day)); }

// Rounds up, so the count reaches 0:00:00 only when the time has come. 3725.2 seconds become 3726
// and read "1:02:06"; hours are not padded.
std::u32string countdown(double seconds) {
  long s = long(std::ceil(seconds));
  char text[64];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return platform::decoded_utf8(text);
}

}  // namespace

// The dial with north at its top, the needle pointing to the qibla, and
// beside it the bearing in words. Where a compass tells which way the
// screen's top faces, the dial turns so that its north and needle point
// the true ways.
void TimesPanel::draw_qibla(rt::World& w, double bearing) {
  // Facing east (90) turns the dial by -90, which puts north at the left; a bearing of 120 is then
  // drawn at 30. Without a compass the turn is 0 and north stays at the top.
  double turn = -w.sensors().heading().value_or(0);
  auto& canvas = w.canvas();
  double cx = x + kDialX, cy = y + kDialY;
  canvas.sprite(dial_, core::theme_frame(w), cx, cy);
  // Degrees run clockwise from the top and y grows downward, hence sine for x and minus cosine for
  // y: 0 is straight above the centre, 90 to its right.
  auto at = [&](double degrees, double radius) {
    return std::pair{cx + std::sin(times::radians(degrees)) * radius, cy - std::cos(times::radians(degrees)) * radius};
  };
  canvas.state().font = "font_Universal2_Small";
  canvas.state().colour = kMuted.in(w);
  auto [nx, ny] = at(turn, kNorthRadius);
  say(w, nx, ny, U"ش");
  canvas.state().colour = kNext.in(w);
  // Five dots, at 8, 13.5, 19, 24.5 and 30. These steps are exact in binary, so the comparison
  // does not lose the last one.
  for (double r = kNeedleFrom; r <= kNeedleTo; r += kNeedleStep) {
    auto [dx, dy] = at(bearing + turn, r);
    canvas.rect(dx - kDot, dy - kDot, dx + kDot, dy + kDot);
  }
  auto [kx, ky] = at(bearing + turn, kKaabaRadius);
  canvas.state().colour = kInk.in(w);
  canvas.rect(kx - kKaaba, ky - kKaaba, kx + kKaaba, ky + kKaaba);
  canvas.state().colour = kGold.in(w);
  canvas.rect(kx - kKaaba, ky - kKaaba + 2, kx + kKaaba, ky - kKaaba + 3.5);

  // The words give the bearing from true north, without the dial's turn. The remainder comes after
  // rounding, so 359.6 reads 0 and not 360.
  long degrees = std::lround(bearing) % 360;
  canvas.state().font = "font_Universal2";
  canvas.state().colour = kInk.in(w);
  say(w, x + kQiblaTextX, y + kQiblaTitleY, U"اتجاه القبلة");
  canvas.state().font = "font_Universal2_Small";
  canvas.state().colour = kMuted.in(w);
  say(w, x + kQiblaTextX, y + kQiblaDegreesY, digits(degrees) + U" درجة من الشمال");
}

void TimesPanel::create(rt::World& w) {
  dial_ = w.strip("spr_Qibla_Dial");
  choices_ = read_choices(w);
  // zone_ is filled only along with a place, so code that uses it must check choices_.place first.
  if (choices_.place) zone_ = *platform::time_zone(choices_.place->timezone);
  now_ = w.wall_clock();
}

// Needs a place. It also sets date_, which keeps update from reckoning again until the date
// changes.
void TimesPanel::reckon(rt::World&, const times::CivilDate& date) {
  times::PrayerTimesReckoner reckon({choices_.place->latitude, choices_.place->longitude}, choices_.times, zone_);
  today_ = reckon(date);
  // Going through the day number carries over month and year ends: 31 January is followed by 1
  // February.
  tomorrow_ = reckon(times::civil_from_days(times::days_from_civil(date) + 1));
  hijri_ = times::hijri_date(date, choices_.times.hijri_correction);
  date_ = date;
}

void TimesPanel::update(rt::World& w) {
  now_ = w.wall_clock();
  if (!choices_.place) return;
  times::CivilDate today = times::local_minute(times::Instant(std::floor(now_)), zone_).date;
  // date_ is empty at first, so the first update with a place always reckons.
  if (!date_ || !(*date_ == today)) reckon(w, today);
}

void TimesPanel::draw(rt::World& w) {
  auto& canvas = w.canvas();
  canvas.sprite(sprite, core::theme_frame(w), x, y);
  // Saved here and put back on both ways out, so the fonts, colours and alignment set below do not
  // leak into later drawing. draw_qibla restores nothing itself and relies on this, and on the
  // centred alignment set before it is called.
  platform::DrawState saved = canvas.state();
  canvas.state().alpha = 1;
  canvas.state().valign = platform::VAlign::middle;
  canvas.state().halign = platform::HAlign::centre;
  canvas.state().font = "font_Universal";
  canvas.state().colour = kHeading.in(w);
  // Also covers a draw that comes before the first update, when date_ is still empty.
  if (!choices_.place || !date_) {
    say(w, x, y - 40, U"لم يُحدَّد المكان بعد");
    canvas.state().font = "font_Universal2_Small";
    canvas.state().colour = kMuted.in(w);
    say(w, x, y + 10, U"مواقيت الصلاة تُحسب لمكانك حين يُحدَّد");
    canvas.state() = saved;
    return;
  }
  const Place& place = *choices_.place;
  say(w, x, y + kPlaceY, place.name.empty() ? std::u32string(U"مكانك") : platform::decoded_utf8(place.name));
  canvas.state().font = "font_Universal2_Small";
  canvas.state().colour = kMuted.in(w);
  // Each line begins with a word, so that it reads from the right.
  long day = times::days_from_civil(*date_);
  // The double remainder keeps the index at 0 to 6 for days before 1970 as well: day -1 gives 6, a
  // Wednesday.
  say(w, x, y + kDateY,
      std::u32string(kWeekdays[((day % 7) + 7) % 7]) + U" " + digits(date_->day) + U" " + kMonths[date_->month - 1] +
          U" " + digits(date_->year));
  // A year below 1 leaves the line out, and the month table is then not indexed.
  if (hijri_.year >= 1)
    say(w, x, y + kHijriY,
        U"الموافق " + digits(hijri_.day) + U" " + kHijriMonths[hijri_.month - 1] + U" " + digits(hijri_.year) + U" هـ");

  // The next time: the first of today's still to come, or tomorrow's Fajr.
  int next = -1;
  // Zero stands for no next time, and the countdown is left out.
  double next_at = 0;
  if (today_)
    for (int t = 0; t < times::kTimeCount && next < 0; ++t)
      if (double(today_->at[size_t(t)]) > now_) next = t, next_at = double(today_->at[size_t(t)]);
  // next stays -1 here, so no row is highlighted, while next_at still feeds the countdown. This is
  // also the way taken when today has no times but tomorrow has.
  if (next < 0 && tomorrow_) next_at = double(tomorrow_->at[0]);

  canvas.state().font = "font_Universal2";
  for (int t = 0; t < times::kTimeCount; ++t) {
    double row_y = y + kFirstRowY + t * kRowStep;
    if (t == next) {
      canvas.state().colour = kNextFill.in(w);
      canvas.state().alpha = 0.35;
      canvas.rect(x - kRowHalfWidth, row_y - kRowHalfHeight, x + kRowHalfWidth, row_y + kRowHalfHeight);
      // Back to opaque before the row's words, which would otherwise be as faint as the band.
      canvas.state().alpha = 1;
    }
    canvas.state().colour = (t == next ? kNext : kInk).in(w);
    canvas.state().halign = platform::HAlign::right;
    say(w, x + kNameX, row_y, kTimeNames[t]);
    canvas.state().halign = platform::HAlign::left;
    say(w, x + kTimeX, row_y,
        today_ ? clock(times::local_minute(today_->at[size_t(t)], zone_).minute_of_day) : std::u32string(U"-"));
  }

  canvas.state().halign = platform::HAlign::centre;
  canvas.state().colour = kNext.in(w);
  if (next_at > 0) {
    // With next at -1 the time is tomorrow's first, whose name is entry 0.
    const char32_t* name = kTimeNames[next < 0 ? 0 : next];
    say(w, x, y + kNextY, std::u32string(name) + U" بعد " + countdown(next_at - now_));
  }
  draw_qibla(w, times::qibla(place.latitude, place.longitude));
  canvas.state() = saved;
}

void register_times_panel(core::TypeRegistry& r) {
  using R = core::TypeRegistry;
  r.add(type::Prayer_Times_Panel,
        {.make = R::maker<TimesPanel>(), .sprite = "spr_Prayer_Times_Panel", .depth = kDepth});
}

}  // namespace timetable
