/*
 * Passes the arguments after the program's name to run_command_line and returns its status.
 */
#include <string>
#include <vector>

#include "app/command_line.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return app::run_command_line(args);
}
