// Where the app's parts are joined: each subsystem registers its object
// types, the steps a subsystem adds to a screen go into the screen table,
// and what the core asks of the subsystems above it into its hooks. Only
// this file knows every subsystem.
#pragma once

#include <optional>
#include <string_view>

#include "core/hooks.hpp"
#include "core/screens.hpp"
#include "runtime/instance.hpp"

namespace app {

// The app's object types, as the subsystems register them.
rt::TypeTable build_types();
// The screen table with the subsystems' hooks filled in.
core::ScreenTable build_screen_table();
// The core's hooks, filled in by the subsystems.
core::AppHooks build_app_hooks();

// A type by its name, and a type's name (empty for an id of no type).
std::optional<rt::TypeId> type_named(std::string_view name);
std::string_view type_name(rt::TypeId type);

}  // namespace app
