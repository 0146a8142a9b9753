// The reminders while the app is open: once a second of the wall clock,
// with the notification switch on and a place set, each reminder due is
// handed to the platform's notifications (the desktop app shows its toast
// unless the reminders agent is running; a headless run records it).
#pragma once

#include "core/hooks.hpp"
#include "runtime/world.hpp"

namespace timetable {

void watch_reminders(rt::World& w);
// The notification switch's row: whom the reminders are for.
std::string reminders_caption(rt::World& w);

void add_hooks(core::AppHooks& hooks);

}  // namespace timetable
