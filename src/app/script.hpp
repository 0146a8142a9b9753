// The headless automation script: one command a line.
#pragma once

#include <istream>
#include <memory>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/services.hpp"
#include "runtime/instance.hpp"

namespace app {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The most frames one `frames N` asks for, and the largest N of `tap-on`.
inline constexpr long kMaxCount = 1'000'000'000;
// Coordinates lie within this distance of 0.
inline constexpr double kMaxCoordinate = 1e6;

struct Command {
  enum Kind { frames, down, move, up, tap, tap_on, key, ad_report, finish_sounds, clock, dump } kind;
  int line = 0;
  long count = 0;         // frames; the N of tap-on
  double x = 0, y = 0;    // down, move, tap
  rt::TypeId type = 0;    // tap-on
  std::string type_name;  // tap-on
  rt::Key key_name = rt::Key::R;
  platform::AdReport report;
  std::int64_t local_time = 0;  // clock: the local date and time as seconds since 1970-01-01T00:00:00
  std::string label;  // dump; empty for none
  bool has_label = false;
};

// The command on one line (without its "\n"), or nothing for a blank or
// comment line. A bad line throws ScriptError naming its number.
std::optional<Command> parse_script_line(std::string_view line, int number);

// A script read as it runs, a line at a time, so that a long script holds
// only the line at hand. Opening it checks every line first, keeping
// nothing, so that a bad line stops the run before any frame runs.
class Script {
 public:
  // The script file, or standard input for "-". Standard input, and a file
  // that cannot be read twice (a pipe), are kept as text. Throws ScriptError
  // for a bad line or a file that cannot be read.
  static Script open(const std::string& path);
  // A script given as text.
  static Script from_text(std::string text);

  // The next command; nothing at the end. A line that has changed since the
  // check and is now bad throws ScriptError.
  std::optional<Command> next();

 private:
  explicit Script(std::unique_ptr<std::istream> in) : in_(std::move(in)) {}
  // Parses every line, keeping nothing; throws at the first bad one.
  void check_every_line();
  void rewind();

  std::unique_ptr<std::istream> in_;
  std::string line_;
  int number_ = 0;
};

}  // namespace app
