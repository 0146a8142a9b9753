// Instances of object types: position, displayed frame, depth, a timer and
// the handlers that the frame loop calls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/art.hpp"
#include "platform/input.hpp"
#include "platform/services.hpp"

namespace rt {

using TypeId = std::uint16_t;
using ScreenId = std::uint16_t;
using platform::StripId;

class World;

using platform::Key;
using platform::kKeys;

// The named fields of an instance as the trace shows them.
class FieldList {
 public:
  using Value = std::variant<double, std::string>;
  void add(const char* name, double v) { items_.emplace_back(name, v); }
  void add(const char* name, std::string v) { items_.emplace_back(name, std::move(v)); }
  const std::vector<std::pair<const char*, Value>>& items() const { return items_; }

 private:
  std::vector<std::pair<const char*, Value>> items_;
};

class Instance {
 public:
  virtual ~Instance() = default;

  int id = 0;
  TypeId type = 0;
  double x = 0, y = 0;
  int frame = 0;  // the displayed frame of its strip
  int depth = 0;
  StripId sprite = platform::kNoStrip;  // drawn by the default draw
  StripId mask = platform::kNoStrip;    // hit box; the sprite's when none
  int timer = -1;                       // frames until it fires; -1 when off

  bool active() const { return active_ && !destroyed_; }

  // Handlers; each does nothing unless the object type gives it a body.
  virtual void create(World&) {}
  virtual void update(World&) {}
  virtual void draw(World& w);  // draws its sprite at its frame
  virtual void timer_fired(World&) {}
  virtual void app_start(World&) {}
  virtual void screen_entry(World&) {}
  virtual void pressed(World&) {}   // the pointer went down over it this frame
  virtual void held(World&) {}      // the pointer is held over it
  virtual void released(World&) {}  // the pointer was released over it this frame
  virtual void key(World&, Key) {}
  virtual void ad_report(World&, const platform::AdReport&) {}
  virtual void fields(FieldList&) const {}

 private:
  friend class World;
  bool active_ = true;
  bool destroyed_ = false;
};

// An object type: its name, how to make an instance, its default strip,
// hit box strip and depth, and whether its instances outlive their screen.
struct ObjectType {
  std::string name = {};
  std::function<std::unique_ptr<Instance>()> make = nullptr;  // none: the app does not implement it
  std::string sprite = {};
  std::string mask = {};
  int depth = 0;
  bool persistent = false;
  // For types made and gone many times a second: puts a used instance back
  // as it was made, so that the world reuses gone instances of the type
  // instead of allocating new ones.
  std::function<void(Instance&)> renew = nullptr;
};

// Object types indexed by TypeId.
using TypeTable = std::vector<ObjectType>;

}  // namespace rt
