// The place chooser (rm_Choose_Place): a search field, the cities found
// for what is typed (most populous first), and a keyboard of its own with
// Arabic, Latin and digit layers, so that it works alike on a touch screen,
// with a mouse and in a script. Typed digits "LAT LON" (decimal degrees,
// south and west negative) offer that point, with the time zone and
// country of the city nearest to it. Choosing keeps the place and the
// method its country uses, and goes to the prayer times. In a browser the
// first row, before anything is typed, is the device's own position.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/push_button.hpp"
#include "core/registry.hpp"
#include "timetable/city_list.hpp"

namespace timetable {

enum class KeyLayer { arabic, latin, digits };

// What a key does: type its text, or one of the others.
enum class KeyAction { type, erase, to_arabic, to_latin, to_digits };

class KeyButton : public core::PushButton {
 public:
  using PushButton::PushButton;
  std::u32string text;  // what it types, or its label
  KeyAction action = KeyAction::type;
  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override;
};

// A found place: a city of the list, a point typed by hand (with the city
// nearest to it), or, where the platform can tell, the device's position.
struct Found {
  const City* city = nullptr;
  std::optional<std::pair<double, double>> point;  // latitude, longitude
  bool here = false;                               // the device's position, asked for when chosen
};

class CityButton : public core::PushButton {
 public:
  using PushButton::PushButton;
  Found found;
  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override;
};

class PlaceChooser : public rt::Instance {
 public:
  static constexpr size_t kMaxQuery = 40;
  static constexpr size_t kRows = 5;

  void create(rt::World& w) override;
  void update(rt::World& w) override;
  void draw(rt::World& w) override;
  void fields(rt::FieldList& f) const override;

  void press(rt::World& w, const KeyButton& key);
  void choose(rt::World& w, const Found& found);

 private:
  void make_keys(rt::World& w);
  void find(rt::World& w);

  const CityList* cities_ = nullptr;
  std::u32string query_;
  KeyLayer layer_ = KeyLayer::arabic;
  bool locating_ = false;  // the device's position is asked for
  std::vector<CityButton*> rows_;
};

// "LAT LON" or "LAT, LON" in decimal degrees within range; nothing else.
std::optional<std::pair<double, double>> typed_point(const std::u32string& text);

void register_place_chooser(core::TypeRegistry& r);

}  // namespace timetable
