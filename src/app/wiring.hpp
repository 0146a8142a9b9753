// Where the app's parts are joined: each subsystem registers its object
// types, and the steps a subsystem adds to a screen go into the screen
// table. Only this file knows every subsystem.
#pragma once

#include "core/screens.hpp"
#include "runtime/instance.hpp"

namespace app {

// The app's object types, as the subsystems register them.
rt::TypeTable build_types();
// The screen table with the subsystems' hooks filled in.
core::ScreenTable build_screen_table();

}  // namespace app
