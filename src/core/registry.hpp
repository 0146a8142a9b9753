// Registering object types: each subsystem adds the types it implements,
// one entry a type.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/object_types.hpp"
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
  TypeRegistry() : table_(type::count) {
    for (size_t i = 0; i < table_.size(); ++i) table_[i].name = std::string(kTypeNames[i]);
  }
  void add(rt::TypeId id, TypeEntry entry) {
    rt::ObjectType& t = table_.at(id);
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
