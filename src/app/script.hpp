// The headless automation script: one command a line.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services.hpp"
#include "runtime/instance.hpp"

namespace app {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Command {
  enum Kind { frames, down, move, up, tap, tap_on, key, ad_report, finish_sounds, dump } kind;
  int line = 0;
  long count = 0;         // frames; the N of tap-on
  double x = 0, y = 0;    // down, move, tap
  rt::TypeId type = 0;    // tap-on
  std::string type_name;  // tap-on
  rt::Key key_name = rt::Key::R;
  platform::AdReport report;
  std::string label;  // dump; empty for none
  bool has_label = false;
};

// Parses a whole script; a bad line throws ScriptError naming its number.
std::vector<Command> parse_script(const std::string& text);

// The text of a script file, or of standard input for "-"; nothing when it
// cannot be read.
std::optional<std::string> read_script_text(const std::string& path);

}  // namespace app
