// Screen layouts as data: one instance a line, "TYPE X Y [depth=N]", in
// creation order; "#" starts a comment.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/screen.hpp"

namespace rt {

// A layout that cannot be used; the message names the file, the line and
// the problem.
struct LayoutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using TypeLookup = std::function<std::optional<TypeId>(std::string_view name)>;

std::vector<Placement> parse_layout(std::string_view text, const std::string& file, const TypeLookup& lookup);
std::vector<Placement> load_layout(const std::string& path, const TypeLookup& lookup);

}  // namespace rt
