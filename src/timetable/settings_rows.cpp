/*
 * Shows each prayer-times setting as a row and steps it on a tap. A tap runs change, which reads
 * the stored choices, writes the next value under the setting's key and has the rows read their
 * words again; draw uses just those kept words. Titles, names and keys are looked up by enum
 * value, so the tables must stay in step with the enums. The link to this screen decides where it
 * leads when it is tapped.
 */
#include "timetable/settings_rows.hpp"

#include <iterator>

#include "core/screens.hpp"
#include "platform/utf8.hpp"
#include "text/arabic.hpp"
#include "times/hijri.hpp"
#include "timetable/types.hpp"
#include "timetable/words.hpp"

namespace timetable {
namespace {

constexpr int kDepth = 20;

// Indexed by times::Method. The number of titles is also where a tap wraps round, so a method
// added to the enum needs its title here, in the same position.
constexpr const char32_t* kMethodTitles[] = {
    U"رابطة العالم الإسلامي",         U"الهيئة المصرية العامة للمساحة", U"جامعة العلوم الإسلامية بكراتشي",
    U"أم القرى بمكة المكرمة",         U"دبي",                          U"لجنة رؤية الهلال",
    U"الجمعية الإسلامية لأمريكا الشمالية", U"الكويت",                   U"قطر",
    U"سنغافورة",                      U"معهد الجيوفيزياء بطهران",       U"رئاسة الشؤون الدينية بتركيا"};
// times::Madhab counts from 1, so lookups subtract one and next_of is given 1 as its first value.
constexpr const char32_t* kMadhabTitles[] = {U"الجمهور: ظل الشيء مثله", U"الحنفية: ظل الشيء مثلاه"};
constexpr const char32_t* kRuleTitles[] = {U"منتصف الليل", U"سُبع الليل", U"نسبة زاوية الشفق"};
// The leads a reminder may take, in minutes, in the order a tap moves through.
constexpr int kRemindLeads[] = {0, 5, 10, 15, 20, 30, 45, 60};

// Both this table and kSettingKeys are indexed by Setting and must keep its order.
constexpr const char32_t* kSettingNames[] = {U"المكان",     U"طريقة الحساب",          U"وقت العصر",
                                             U"خطوط العرض العليا", U"تصحيح التاريخ الهجري", U"التذكير"};
constexpr const char* kSettingKeys[] = {"", "method", "madhab", "highLatitudeRule", "hijriCorrection", "remindBefore"};

constexpr core::ThemedColour kMuted{"muted", "muted"}, kInk{"heading", "heading"};
constexpr double kTextRight = 196, kNameDy = -13, kValueDy = 13, kArrowDx = -190;

// Tells apart none, one day and two days; a magnitude above 2 would also read as two days, so a
// wider correction range needs new words here.
std::u32string hijri_correction_title(int days) {
  if (days == 0) return U"بلا تصحيح";
  std::u32string by = days == 1 || days == -1 ? U"يوم" : U"يومين";
  return (days > 0 ? U"زيادة " : U"نقص ") + by;
}

std::u32string value_of(Setting s, const Choices& c) {
  switch (s) {
    case Setting::place:
      if (!c.place) return U"لم يُحدَّد بعد";
      // A point typed by hand may have no name; it then reads as a place given by coordinates.
      return c.place->name.empty() ? std::u32string(U"مكان بالإحداثيات") : platform::decoded_utf8(c.place->name);
    case Setting::method: return method_title(c.times.method);
    case Setting::madhab: return kMadhabTitles[int(c.times.madhab) - 1];
    case Setting::high_latitude_rule: return kRuleTitles[int(c.times.high_latitude_rule)];
    case Setting::hijri_correction: return hijri_correction_title(c.times.hijri_correction);
    case Setting::remind_before: return remind_before_title(c.remind_before);
  }
  return U"";
}

// The next enumerator, wrapping after the last title. N comes from the title table, and first is
// the lowest enum value: with two titles and first 1, value 1 gives (1 - 1 + 1) % 2 + 1 = 2, and
// value 2 gives 1 again. The enumerators must have no gaps.
template <typename E, size_t N>
E next_of(E value, const char32_t* const (&)[N], int first = 0) {
  return E((int(value) - first + 1) % int(N) + first);
}

// Picks the first larger lead, so a stored value that is not in the table still finds its way
// back: 12 goes to 15, and 60 or more to 0. This needs kRemindLeads in ascending order.
int next_lead(int minutes) {
  for (int lead : kRemindLeads)
    if (lead > minutes) return lead;
  return kRemindLeads[0];
}

// A tap: the place row leads to the chooser; the others take their next
// value, which every row then shows.
void change(rt::World& w, core::PushButton& b) {
  // The cast holds because change is the action of kRows alone, and those are registered as
  // SettingButton.
  auto& row = static_cast<SettingButton&>(b);
  Choices c = read_choices(w);
  const char* key = kSettingKeys[int(row.setting())];
  switch (row.setting()) {
    case Setting::place:
      // Leaves before anything is written, so this row's key is not used.
      w.go_to(screen::rm_Choose_Place);
      return;
    case Setting::method:
      // Enum settings are stored by name rather than by number; the correction and the lead are
      // stored as numbers.
      write_times_setting(w, key, times::name_of(next_of(c.times.method, kMethodTitles)));
      break;
    case Setting::madhab:
      write_times_setting(w, key, times::name_of(next_of(c.times.madhab, kMadhabTitles, 1)));
      break;
    case Setting::high_latitude_rule:
      write_times_setting(w, key, times::name_of(next_of(c.times.high_latitude_rule, kRuleTitles)));
      break;
    case Setting::hijri_correction: {
      int days = c.times.hijri_correction + 1;
      // Past the highest correction the value jumps to the lowest, so repeated taps go through the
      // negative ones as well.
      write_times_setting(w, key, double(days > times::kMaxHijriCorrection ? times::kMinHijriCorrection : days));
      break;
    }
    case Setting::remind_before:
      write_times_setting(w, key, double(next_lead(c.remind_before)));
      break;
  }
  // Walks the type ids as a range: the six Setting_ types must be consecutive, with Setting_Place
  // first and Setting_Remind_Before last.
  for (rt::TypeId type = type::Setting_Place; type <= type::Setting_Remind_Before; ++type)
    w.each<SettingButton>(type, [&](SettingButton& s) { s.refresh(w); });
}

constexpr SettingRow setting_row(rt::TypeId type, Setting setting) {
  return {.button = {.type = type, .strip = "spr_Times_Setting", .depth = kDepth, .action = change},
          .setting = setting};
}

constexpr SettingRow kRows[] = {
    setting_row(type::Setting_Place, Setting::place),
    setting_row(type::Setting_Method, Setting::method),
    setting_row(type::Setting_Madhab, Setting::madhab),
    setting_row(type::Setting_High_Latitude, Setting::high_latitude_rule),
    setting_row(type::Setting_Hijri_Correction, Setting::hijri_correction),
    setting_row(type::Setting_Remind_Before, Setting::remind_before),
};

void open_settings(rt::World& w, core::PushButton&) {
  // Read at the tap, not at creation, so the target follows the place as it is stored at that
  // moment.
  bool has_place = read_choices(w).place.has_value();
  w.go_to(has_place ? screen::rm_Prayer_Settings : screen::rm_Choose_Place);
}

// Has no leads_to, since the target depends on whether a place is set.
constexpr core::ButtonRow kLink[] = {
    {.type = type::Times_Settings_Link, .strip = "spr_Prayer_Time_Link", .depth = kDepth, .action = open_settings}};

}  // namespace

std::u32string method_title(times::Method m) { return kMethodTitles[int(m)]; }

std::u32string remind_before_title(int minutes) {
  if (minutes == 0) return U"عند دخول الوقت";
  // Arabic takes the plural noun for 3 to 10 and the singular from 11 on: 10 gives "دقائق", 15
  // gives "دقيقة".
  return U"قبل " + digits(minutes) + (minutes <= 10 ? U" دقائق" : U" دقيقة");
}

void SettingButton::on_create(rt::World& w) {
  arrow_ = w.strip("Button_open");
  refresh(w);
}

// Must be called after a stored choice changes, because draw does not read the choices itself.
void SettingButton::refresh(rt::World& w) { value_ = value_of(setting_, read_choices(w)); }

void SettingButton::draw(rt::World& w) {
  PushButton::draw(w);
  {
    core::TextStyle style(w);
    style.use("font_Universal2_Small", kMuted, platform::HAlign::right);
    say(w, x + kTextRight, y + kNameDy, kSettingNames[int(setting_)]);
    style.use("font_Universal2", kInk, platform::HAlign::right);
    say(w, x + kTextRight, y + kValueDy, value_);
  }
  // Only the place row leads to another screen, so it alone gets the arrow.
  if (setting_ == Setting::place) w.canvas().sprite(arrow_, 0, x + kArrowDx, y);
}

void SettingButton::fields(rt::FieldList& f) const {
  f.add("value", platform::encode_utf8(value_));
  PushButton::fields(f);
}

void SettingsLink::on_create(rt::World& w) {
  // The words are fixed at creation: without a place they ask the user to choose one, matching
  // where open_settings then goes.
  set_words(w, read_choices(w).place ? U"المكان وطريقة الحساب" : U"اختر مكانك");
}

void register_settings_rows(core::TypeRegistry& r) {
  core::register_buttons<SettingButton>(r, kRows);
  core::register_buttons<SettingsLink>(r, kLink);
}

}  // namespace timetable
