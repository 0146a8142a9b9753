// The command line of prayer-app.
#pragma once

#include <string>
#include <vector>

namespace app {

// Runs the app as the arguments ask; returns the exit status.
int run_command_line(const std::vector<std::string>& args);

}  // namespace app
