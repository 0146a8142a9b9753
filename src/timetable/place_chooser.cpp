/*
 * Runs the screen on which the user picks a place with an on-screen keyboard, a list of results or
 * the device's position. Key presses arrive through press_key and change query_ or the key layer;
 * after a change of the query, find refills the fixed set of rows. A pressed row hands its Found
 * to choose, which stores the place with a matching method and moves to the prayer times screen.
 * The device's position takes a detour: choose only requests it, and update picks up the answer in
 * a later step and calls choose again with a point.
 */
#include "timetable/place_chooser.hpp"

#include <cmath>
#include <cstdio>

#include "core/app_values.hpp"
#include "core/screens.hpp"
#include "core/theme.hpp"
#include "platform/decimal.hpp"
#include "platform/utf8.hpp"
#include "text/arabic.hpp"
#include "timetable/choices.hpp"
#include "timetable/types.hpp"
#include "timetable/words.hpp"

namespace timetable {
namespace {

constexpr int kDepth = 20;

// The rows of cities found stand under the search field; the keyboard's
// four rows under them, above the banner's band.
constexpr double kFirstRowY = 240, kRowStep = 50;
// Row i of the cities stands at 240 + 50 * i, so a fifth is at 440 and a sixth at 490: more rows
// than that would run into the first keys at 502.
constexpr double kKeyRowY[] = {502, 558, 614, 670};
constexpr double kKeyStep = 43, kCentreX = 240;
// The bottom row: erase, the space bar and the two other layers' keys.
constexpr double kEraseX = 52, kSpaceX = 196, kLayerX[] = {334, 426};

// Each layer's letter rows; the Arabic ones run from the right.
struct Layer {
  const char32_t* rows[3];
  bool right_to_left;
  struct {
    const char32_t* label;
    KeyAction action;
  } others[2];
};
// Indexed by int(layer_), as is kLayerNames, so both must follow the order of KeyLayer. `others`
// holds the two layers that the bottom row leads to from this one.
constexpr Layer kLayers[] = {
    {{U"ضصثقفغعهخحج", U"شسيبلاتنمكط", U"ذءؤرىةوزظد"},
     true,
     {{U"ABC", KeyAction::to_latin}, {U"123", KeyAction::to_digits}}},
    {{U"qwertyuiop", U"asdfghjkl", U"zxcvbnm"}, false, {{U"عربي", KeyAction::to_arabic}, {U"123", KeyAction::to_digits}}},
    {{U"1234567890", U"-.,", U""}, false, {{U"عربي", KeyAction::to_arabic}, {U"ABC", KeyAction::to_latin}}},
};
constexpr const char* kLayerNames[] = {"arabic", "latin", "digits"};

constexpr core::ThemedColour kInk{"heading", "heading"}, kMuted{"muted", "muted"};

PlaceChooser* chooser(rt::World& w) { return w.first_as<PlaceChooser>(type::Place_Chooser); }

// The cast holds because register_place_chooser registers the types in kKeys as KeyButton; a type
// added there must be one as well.
void press_key(rt::World& w, core::PushButton& b) {
  if (PlaceChooser* c = chooser(w)) c->press(w, static_cast<KeyButton&>(b));
}

// Valid for the types in kCityRows, which are registered as CityButton.
void choose_row(rt::World& w, core::PushButton& b) {
  if (PlaceChooser* c = chooser(w)) c->choose(w, static_cast<CityButton&>(b).found);
}

constexpr core::ButtonRow key_row(rt::TypeId type, const char* strip) {
  return {.type = type, .strip = strip, .depth = kDepth, .action = press_key};
}
constexpr core::ButtonRow kKeys[] = {key_row(type::Key_Letter, "spr_Key"), key_row(type::Key_Wide, "spr_Key_Wide"),
                                     key_row(type::Key_Space, "spr_Key_Space")};
constexpr core::ButtonRow kCityRows[] = {
    {.type = type::City_Row, .strip = "spr_City_Row", .depth = kDepth, .action = choose_row}};

// One letter of the Arabic block is enough, so a mixed text is shaped as a whole.
bool has_arabic(const std::u32string& text) {
  for (char32_t c : text)
    if (c >= 0x0600 && c <= 0x06FF) return true;
  return false;
}

// Shaped and in drawing order where it holds Arabic; Latin letters and
// digits alone are drawn as typed.
void say_typed(rt::World& w, double x, double y, const std::u32string& text) {
  if (has_arabic(text))
    say(w, x, y, text);
  else
    w.canvas().text(x, y, platform::encode_utf8(text));
}

// "21.42 شمالًا 39.83 شرقًا": each number after a word, so that it reads
// from the right, and without a sign, which the right-to-left line would
// move.
std::u32string point_text(double latitude, double longitude) {
  // The sign is dropped here and told by the word after the number: -33.87 becomes "33.87 جنوبًا".
  // Zero counts as north and east.
  char lat[32], lon[32];
  std::snprintf(lat, sizeof lat, "%.2f", std::abs(latitude));
  std::snprintf(lon, sizeof lon, "%.2f", std::abs(longitude));
  return U"الموقع " + platform::decoded_utf8(lat) + (latitude >= 0 ? U" شمالًا " : U" جنوبًا ") + platform::decoded_utf8(lon) +
         (longitude >= 0 ? U" شرقًا" : U" غربًا");
}

}  // namespace

// Reads exactly two decimals parted by spaces or commas, latitude first: "21.42, 39.83" gives
// 21.42 and 39.83. A comma is never a decimal mark, so "21,42" is latitude 21 and longitude 42.
// Anything else, numbers out of range included, gives nothing, and find then searches the text as
// a name.
std::optional<std::pair<double, double>> typed_point(const std::u32string& text) {
  std::string ascii;
  for (char32_t c : text) {
    // Beyond ASCII the text cannot be a point, and the narrowing to char below would lose letters.
    if (c > 0x7F) return std::nullopt;
    ascii += c == U',' ? ' ' : char(c);
  }
  size_t start = ascii.find_first_not_of(' ');
  if (start == std::string::npos) return std::nullopt;
  size_t gap = ascii.find(' ', start);
  if (gap == std::string::npos) return std::nullopt;
  size_t second = ascii.find_first_not_of(' ', gap);
  if (second == std::string::npos) return std::nullopt;
  size_t end = ascii.find(' ', second);
  // Spaces after the second number are accepted, a third word is not.
  if (end != std::string::npos && ascii.find_first_not_of(' ', end) != std::string::npos) return std::nullopt;
  auto latitude = platform::parse_decimal(ascii.substr(start, gap - start));
  // With no space after the number `end` is npos, which substr takes as "to the end"; subtracting
  // from it would be pointless.
  auto longitude = platform::parse_decimal(ascii.substr(second, end == std::string::npos ? end : end - second));
  if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180) return std::nullopt;
  return std::pair{*latitude, *longitude};
}

// ------------------------------------------------------------------ keys

void KeyButton::draw(rt::World& w) {
  PushButton::draw(w);
  core::TextStyle style(w);
  // The label goes over what the base class has drawn. Keys that type use the large font and the
  // others the small one; the space bar shows a word, since its own text is blank.
  style.use(action == KeyAction::type ? "font_Universal2" : "font_Universal2_Small", kInk);
  say_typed(w, x, y, text == U" " ? std::u32string(U"مسافة") : text);
}

void KeyButton::fields(rt::FieldList& f) const {
  f.add("key", platform::encode_utf8(text));
  PushButton::fields(f);
}

// ------------------------------------------------------------------ rows

void CityButton::draw(rt::World& w) {
  PushButton::draw(w);
  core::TextStyle style(w);
  style.use("font_Universal2", kInk, platform::HAlign::right);
  std::u32string name, where;
  // The order matters: a point also carries its nearest city, so testing the city first would show
  // that city's name instead of the coordinates. Without a city list a point has no city and its
  // left side stays blank.
  if (found.here) {
    name = U"موقعي الحالي";
    where = U"كما يعرفه المتصفح";
  } else if (found.point) {
    name = point_text(found.point->first, found.point->second);
    if (found.city) where = U"قرب " + platform::decoded_utf8(found.city->name());
  } else if (found.city) {
    name = platform::decoded_utf8(found.city->name());
    where = platform::decoded_utf8(found.city->country_arabic.empty() ? found.city->country : found.city->country_arabic);
  }
  say_typed(w, x + 200, y, name);
  style.use("font_Universal2_Small", kMuted, platform::HAlign::left);
  say_typed(w, x - 200, y, where);
}

void CityButton::fields(rt::FieldList& f) const {
  // A point is reported by the Latin name of its nearest city, not by its coordinates.
  f.add("city", found.here ? "here" : found.city ? found.city->latin : "");
  PushButton::fields(f);
}

// --------------------------------------------------------------- chooser

void PlaceChooser::create(rt::World& w) {
  // The pointer may be kept, because city_list_in holds its lists until the program ends.
  cities_ = &city_list_in(core::globals(w).city_list);
  if (cities_->empty()) core::say_once(w, "the city list " + core::globals(w).city_list + " cannot be read; only coordinates can be typed");
  // The rows are made once and reused; find fills them and switches them on or off, so it has to
  // come after this loop and after cities_ is set.
  for (size_t i = 0; i < kRows; ++i)
    rows_.push_back(w.create_as<CityButton>(type::City_Row, kCentreX, kFirstRowY + kRowStep * double(i)));
  make_keys(w);
  find(w);
}

void PlaceChooser::make_keys(rt::World& w) {
  // The old layer's keys go first, or the new ones would stand on top of them.
  for (rt::TypeId t : {type::Key_Letter, type::Key_Wide, type::Key_Space}) w.destroy_all(t);
  const Layer& layer = kLayers[int(layer_)];
  auto key = [&](rt::TypeId type, double x, double y, std::u32string text, KeyAction action) {
    auto* k = w.create_as<KeyButton>(type, x, y);
    k->text = std::move(text);
    k->action = action;
  };
  for (size_t r = 0; r < std::size(layer.rows); ++r) {
    std::u32string_view letters = layer.rows[r];
    // Centres the row on kCentreX. Ten letters have their middle at 4.5, so the first stands at
    // 240 - 4.5 * 43 = 46.5; in a right-to-left layer the offset is negated and the first letter
    // stands rightmost. The size becomes a double before 1 is taken off, so the digits layer's
    // empty row does not wrap around.
    double middle = (double(letters.size()) - 1) / 2;
    for (size_t k = 0; k < letters.size(); ++k) {
      double from_middle = double(k) - middle;
      key(type::Key_Letter, kCentreX + (layer.right_to_left ? -from_middle : from_middle) * kKeyStep, kKeyRowY[r],
          std::u32string(1, letters[k]), KeyAction::type);
    }
  }
  key(type::Key_Wide, kEraseX, kKeyRowY[3], U"حذف", KeyAction::erase);
  key(type::Key_Space, kSpaceX, kKeyRowY[3], U" ", KeyAction::type);
  for (size_t i = 0; i < 2; ++i) key(type::Key_Wide, kLayerX[i], kKeyRowY[3], layer.others[i].label, layer.others[i].action);
}

void PlaceChooser::press(rt::World& w, const KeyButton& key) {
  // A space is refused at the start and after another space, and a full query takes no more
  // letters. Erasing removes one code point and does nothing on an empty query.
  switch (key.action) {
    case KeyAction::type:
      if (query_.size() < kMaxQuery && !(key.text == U" " && (query_.empty() || query_.back() == U' ')))
        query_ += key.text;
      break;
    case KeyAction::erase:
      if (!query_.empty()) query_.pop_back();
      break;
    case KeyAction::to_arabic:
    case KeyAction::to_latin:
    case KeyAction::to_digits:
      layer_ = key.action == KeyAction::to_arabic ? KeyLayer::arabic
               : key.action == KeyAction::to_latin ? KeyLayer::latin
                                                   : KeyLayer::digits;
      // make_keys destroys the keys, the pressed one among them, so `key` must not be used after
      // this call. The query is unchanged and the rows need no new search.
      make_keys(w);
      return;
  }
  find(w);
}

// The rows show what the query finds: a typed point first, then cities.
void PlaceChooser::find(rt::World& w) {
  std::vector<Found> found;
  // Offered just while nothing is typed. The search for an empty query then fills the remaining
  // rows with the most populous cities.
  if (query_.empty() && w.sensors().can_locate()) found.push_back({.city = nullptr, .point = std::nullopt, .here = true});
  // nearest gives null for an empty list; the row still shows the point, and choose ignores a
  // press on it.
  if (auto point = typed_point(query_)) found.push_back({cities_->nearest(point->first, point->second), point});
  // A typed point stands alone, with no cities searched by its digits.
  if (found.size() < kRows && !typed_point(query_))
    for (const City* c : cities_->search(query_, kRows - found.size())) found.push_back({c, std::nullopt});
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (i < found.size()) {
      // The row's content is replaced before it is activated, so an active row does not show an
      // earlier result.
      rows_[i]->found = found[i];
      w.activate(*rows_[i]);
    } else {
      w.deactivate(*rows_[i]);
    }
  }
}

// A point takes its time zone from the city nearest to it, so without a
// city list it cannot be chosen.
void PlaceChooser::choose(rt::World& w, const Found& found) {
  // Nothing is stored yet: locating_ makes update wait for the answer and draw show that the
  // search is on.
  if (found.here) {
    locating_ = true;
    w.sensors().request_position();
    return;
  }
  if (!found.city) return;
  // The coordinates are the point's own where there is one, but the time zone comes from its
  // nearest city, whose name is kept with "near" before it.
  Place place{.latitude = found.point ? found.point->first : found.city->latitude,
              .longitude = found.point ? found.point->second : found.city->longitude,
              .timezone = found.city->timezone,
              .name = found.point ? "قرب " + found.city->name() : found.city->name()};
  write_place(w, place);
  // Each new place also replaces the stored method by the one for its country; the madhab and the
  // other values stay. Both writes are done before the screen changes.
  write_times_setting(w, "method", times::name_of(times::method_for_country(found.city->country)));
  w.go_to(screen::rm_Prayer_Times);
}

// The device's position, once the platform answers: chosen as a typed
// point would be; without one the user is told to pick a city.
void PlaceChooser::update(rt::World& w) {
  if (!locating_) return;
  auto answer = w.sensors().take_position();
  // No answer yet: locating_ stays set and the next update asks again.
  if (!answer) return;
  // Cleared first, so that an answer ends the wait whether it can be used or not.
  locating_ = false;
  // Written as "within the range" so that NaN, which fails every comparison, ends up with the
  // failures below.
  if (answer->error.empty() && std::abs(answer->latitude) <= 90 && std::abs(answer->longitude) <= 180) {
    choose(w, {cities_->nearest(answer->latitude, answer->longitude), std::pair{answer->latitude, answer->longitude}});
    return;
  }
  core::say_once(w, "the position is not known: " + platform::escaped_for_terminal(answer->error));
  // The text is shaped here because it is handed to the message as plain UTF-8, without passing
  // through say_typed.
  w.message().show(platform::encode_utf8(text::adjust_arabic_text(U"تعذّرت معرفة موقعك، فاختر مدينتك من القائمة")));
}

void PlaceChooser::draw(rt::World& w) {
  w.canvas().sprite(sprite, core::theme_frame(w), x, y);
  core::TextStyle style(w);
  if (locating_) {
    style.use("font_Universal2_Small", kMuted, platform::HAlign::right);
    say_typed(w, x + 200, y, U"جارٍ تحديد موقعك");
  } else if (query_.empty()) {
    style.use("font_Universal2_Small", kMuted, platform::HAlign::right);
    say_typed(w, x + 200, y, U"اسم المدينة، أو خط العرض وخط الطول بالأرقام");
  } else {
    style.use("font_Universal2", kInk, platform::HAlign::right);
    say_typed(w, x + 200, y, query_);
  }
  // find fills the rows from the first on, so an inactive first row means that nothing was found;
  // the notice takes its spot.
  if (!query_.empty() && !rows_.empty() && !rows_[0]->active()) {
    style.use("font_Universal2_Small", kMuted);
    say_typed(w, kCentreX, kFirstRowY, U"لا مدينة بهذا الاسم في القائمة");
  }
}

void PlaceChooser::fields(rt::FieldList& f) const {
  f.add("query", platform::encode_utf8(query_));
  f.add("layer", kLayerNames[int(layer_)]);
}

void register_place_chooser(core::TypeRegistry& r) {
  using R = core::TypeRegistry;
  r.add(type::Place_Chooser, {.make = R::maker<PlaceChooser>(), .sprite = "spr_Place_Search", .depth = kDepth});
  // These two calls tie the button types to the classes that press_key and choose_row cast to.
  core::register_buttons<KeyButton>(r, kKeys);
  core::register_buttons<CityButton>(r, kCityRows);
}

}  // namespace timetable
