// Registering object types: each subsystem adds the types it implements,
// one entry a type.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/instance.hpp"

namespace core {

struct TypeEntry {
  std::function<std::unique_ptr<rt::Instance>()> make = nullptr;
  std::string sprite = {};  // its default strip
  std::string mask = {};    // its hit box strip, when it is not the sprite
  int depth = 0;
  bool persistent = false;                             // outlives its screen
  std::function<void(rt::Instance&)> renew = nullptr;  // see rt::ObjectType
};

class TypeRegistry {
 public:
  // Names a subsystem's ids: names[i] is the name of id first + i. An id
  // named twice (two subsystems' ranges overlapping) is a mistake of the
  // build, said at start.
  void name_types(rt::TypeId first, std::span<const std::string_view> names) {
    if (table_.size() < first + names.size()) table_.resize(first + names.size());
    for (size_t i = 0; i < names.size(); ++i) {
      std::string& name = table_[first + i].name;
      if (!name.empty()) throw std::logic_error("object type id " + std::to_string(first + i) + " named twice");
      name = std::string(names[i]);
    }
  }
  // What the type of a named id is made of.
  void add(rt::TypeId id, TypeEntry entry) {
    if (id >= table_.size() || table_[id].name.empty())
      throw std::logic_error("object type id " + std::to_string(id) + " has no name");
    rt::ObjectType& t = table_[id];
    t.make = std::move(entry.make);
    t.sprite = std::move(entry.sprite);
    t.mask = std::move(entry.mask);
    t.depth = entry.depth;
    t.persistent = entry.persistent;
    t.renew = std::move(entry.renew);
  }
  template <class T>
  static std::function<std::unique_ptr<rt::Instance>()> maker() {
    return [] { return std::make_unique<T>(); };
  }
  // An instance of T that keeps its row (a constant of static storage).
  template <class T, class Row>
  static std::function<std::unique_ptr<rt::Instance>()> maker(const Row& row) {
    return [row = &row] { return std::make_unique<T>(*row); };
  }
  rt::TypeTable& table() { return table_; }

 private:
  rt::TypeTable table_;
};

}  // namespace core
