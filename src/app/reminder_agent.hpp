// The reminders agent, a program without a window:
//
//   prayer-app --reminders [--data-dir DIR]
//
// One per data folder (a second says so and exits 0). It waits for the
// next reminder of the place and choices in the folder's app.ini, shows it
// as a desktop notification, and waits again; it plans again at once when
// the wall clock is set, when app.ini changes, and when the machine wakes
// (the wait is on the wall clock), and at least once a minute. It ends when
// the notification switch is turned off, or at SIGTERM. Not in the
// browser build.
#pragma once

#include <string>
#include <vector>

namespace app {

bool is_reminders_command(const std::vector<std::string>& args);
int run_reminders_command(const std::vector<std::string>& args);

}  // namespace app
