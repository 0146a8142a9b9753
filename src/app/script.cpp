/*
 * Turns the text of an automation script into Commands, and checks the whole script before handing
 * out the first one. Script::open and from_text put the source behind a stream, run
 * parse_script_line over each line for its errors alone, and rewind; next() then parses the lines
 * again, one command at a time. Both passes share the stream, the line buffer and the line number,
 * so the stream must be seekable and the rewind must come between them.
 */
#include "app/script.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/wiring.hpp"
#include "runtime/word_lines.hpp"
#include "times/solar.hpp"

namespace app {
namespace {

using rt::quoted_word;
using rt::read_all;

ScriptError unreadable(const std::string& path) { return ScriptError("cannot read the script " + path); }

// "YYYY-MM-DDTHH:MM:SS" as seconds since 1970-01-01T00:00:00 (of no zone
// yet); nothing for another text or a date or time that does not exist.
std::optional<std::int64_t> local_time_from(std::string_view text) {
  // The length test comes first, so the fixed positions read here and below lie inside the text.
  // The dashes are left to date_from_text.
  if (text.size() != 19 || text[10] != 'T' || text[13] != ':' || text[16] != ':') return std::nullopt;
  auto date = times::date_from_text(text.substr(0, 10));
  // Gives -1 when either character is not a digit, which the range tests below refuse.
  auto two = [&](size_t at) {
    char a = text[at], b = text[at + 1];
    return a >= '0' && a <= '9' && b >= '0' && b <= '9' ? (a - '0') * 10 + (b - '0') : -1;
  };
  int h = two(11), mi = two(14), sec = two(17);
  if (!date || h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 || sec > 59) return std::nullopt;
  // The days are widened before multiplying, as a 32-bit product would overflow in 2038.
  // 1970-01-02T01:02:03 gives 86400 + 3600 + 120 + 3 = 90123.
  return std::int64_t(times::days_from_civil(*date)) * 86400 + h * 3600 + mi * 60 + sec;
}

}  // namespace

std::optional<Command> parse_script_line(std::string_view text, int number) {
  auto line = rt::word_line(text, number);
  if (!line) return std::nullopt;
  const auto& w = line->words;
  // Throws on every call, so the code after a failed test is not reached and may dereference the
  // optional it tested.
  auto fail = [&](const std::string& what) -> void {
    throw ScriptError("script line " + std::to_string(number) + ": " + what);
  };
  auto args = [&](size_t lo, size_t hi, const std::string& usage) {
    if (w.size() - 1 < lo || w.size() - 1 > hi) fail("expected \"" + usage + "\"");
  };
  auto coordinate = [&](std::string_view s, const char* what) {
    auto v = rt::parse_number(s);
    if (!v) fail(std::string(what) + " " + quoted_word(s) + " is not a number");
    if (std::fabs(*v) > kMaxCoordinate)
      fail(std::string(what) + " " + quoted_word(s) + " is not a number from -1000000 to 1000000");
    return *v;
  };
  // The range test precedes the cast, so a number too large for long is refused before it is
  // converted. 2.5 is refused because its floor is 2.
  auto count = [&](std::string_view s, long lo) {
    auto v = rt::parse_number(s);
    if (!v || *v != std::floor(*v) || *v < lo || *v > kMaxCount)
      fail("N " + quoted_word(s) + " is not a whole number from " + std::to_string(lo) + " to " +
           std::to_string(kMaxCount));
    return static_cast<long>(*v);
  };
  Command c{};
  c.line = number;
  const std::string_view cmd = w[0];
  if (cmd == "frames") {
    args(1, 1, "frames N");
    c.kind = Command::frames;
    c.count = count(w[1], 0);
  } else if (cmd == "down" || cmd == "move" || cmd == "tap") {
    args(2, 2, std::string(cmd) + " X Y");
    c.kind = cmd == "down" ? Command::down : cmd == "move" ? Command::move : Command::tap;
    c.x = coordinate(w[1], "X");
    c.y = coordinate(w[2], "Y");
  } else if (cmd == "up") {
    args(0, 0, "up");
    c.kind = Command::up;
  } else if (cmd == "tap-on") {
    args(1, 2, "tap-on TYPE [N]");
    c.kind = Command::tap_on;
    auto t = type_named(w[1]);
    if (!t) fail("unknown object type " + quoted_word(w[1]));
    c.type = *t;
    c.type_name = w[1];
    // N starts at 1 because the player uses N - 1 as an index.
    c.count = w.size() == 3 ? count(w[2], 1) : 1;
  } else if (cmd == "key") {
    args(1, 1, "key R|Escape|Enter");
    c.kind = Command::key;
    if (w[1] == "R")
      c.key_name = rt::Key::R;
    else if (w[1] == "Escape")
      c.key_name = rt::Key::Escape;
    else if (w[1] == "Enter")
      c.key_name = rt::Key::Enter;
    else
      fail("unknown key " + quoted_word(w[1]) + " (R, Escape or Enter)");
  } else if (cmd == "ad-report") {
    c.kind = Command::ad_report;
    for (size_t i = 1; i < w.size(); ++i) {
      // Splits at the first equals sign, so a=b=c has the key a and the value b=c. An empty key is
      // refused, while a line with no pairs gives an empty report.
      size_t eq = w[i].find('=');
      if (eq == std::string::npos || eq == 0) fail("expected K=V, found " + quoted_word(w[i]));
      std::string k(w[i].substr(0, eq)), v(w[i].substr(eq + 1));
      if (auto n = rt::parse_number(v))
        c.report[k] = *n;
      else
        c.report[k] = v;
    }
  } else if (cmd == "finish-sounds") {
    args(0, 0, "finish-sounds");
    c.kind = Command::finish_sounds;
  } else if (cmd == "clock") {
    args(1, 1, "clock YYYY-MM-DDTHH:MM:SS");
    c.kind = Command::clock;
    auto at = local_time_from(w[1]);
    if (!at) fail("the time " + quoted_word(w[1]) + " is not a date and time as YYYY-MM-DDTHH:MM:SS");
    c.local_time = *at;
  } else if (cmd == "dump") {
    // The words must point into line->text, since the distance between the two pointers is where
    // the rest begins. "dump  a  b" gives the label "a  b".
    c.kind = Command::dump;
    // The label is the rest of the line, inner blanks included.
    std::string_view rest = line->text.substr(w[0].data() + w[0].size() - line->text.data());
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    c.label = rest;
    c.has_label = !c.label.empty();
  } else {
    fail("unknown command " + quoted_word(cmd));
  }
  return c;
}

Script Script::open(const std::string& path) {
  if (path == "-") {
    auto text = read_all(std::cin);
    if (!text) throw unreadable("on standard input");
    return from_text(std::move(*text));
  }
  std::error_code ec;
  // With ec a missing path gives false instead of throwing; it then fails to open below and ends
  // as unreadable.
  if (!std::filesystem::is_regular_file(path, ec)) {
    // A pipe or a device cannot be read twice; a folder cannot be read.
    std::ifstream in(path, std::ios::binary);
    auto text = in ? read_all(in) : std::nullopt;
    if (!text) throw unreadable(path);
    return from_text(std::move(*text));
  }
  auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!*in) throw unreadable(path);
  Script script(std::move(in));
  script.check_every_line();
  // The check's loop stops alike at the end and at a read error, and bad() tells them apart. It
  // must be asked before rewind(), which clears the stream's state.
  if (script.in_->bad()) throw unreadable(path);
  script.rewind();
  return script;
}

Script Script::from_text(std::string text) {
  Script script(std::make_unique<std::istringstream>(std::move(text)));
  script.check_every_line();
  script.rewind();
  return script;
}

void Script::check_every_line() {
  for (int number = 1; std::getline(*in_, line_); ++number) parse_script_line(line_, number);
}

void Script::rewind() {
  // Reading to the end leaves the fail bit set, and seekg does nothing while it is set, so the
  // state is cleared first.
  in_->clear();
  in_->seekg(0);
  number_ = 0;
}

std::optional<Command> Script::next() {
  // Blank and comment lines are counted too, so a command carries its line number in the file. The
  // Command owns its strings and outlives the reuse of line_.
  while (std::getline(*in_, line_))
    if (auto c = parse_script_line(line_, ++number_)) return c;
  return std::nullopt;
}

}  // namespace app
