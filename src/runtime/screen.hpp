// Screens: the instances each places at its start, and its creation step.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/instance.hpp"

namespace rt {

struct Placement {
  TypeId type;
  double x = 0, y = 0;
  std::optional<int> depth;
};

struct Screen {
  std::string name;
  std::vector<Placement> placements;      // in creation order
  std::function<void(World&)> on_create;  // runs after its instances are created
};

using ScreenTable = std::vector<Screen>;

}  // namespace rt
