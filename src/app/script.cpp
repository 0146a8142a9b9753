#include "app/script.hpp"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/object_types.hpp"
#include "runtime/word_lines.hpp"

namespace app {
namespace {

bool to_number(const std::string& s, double& out) {
  auto v = rt::parse_number(s);
  if (v) out = *v;
  return v.has_value();
}

}  // namespace

std::vector<Command> parse_script(const std::string& text) {
  std::vector<Command> out;
  for (const rt::WordLine& line : rt::word_lines(text)) {
    const int line_no = line.number;
    const std::vector<std::string> w(line.words.begin(), line.words.end());
    auto fail = [&](const std::string& what) -> void {
      throw ScriptError("script line " + std::to_string(line_no) + ": " + what);
    };
    auto args = [&](size_t lo, size_t hi, const char* usage) {
      if (w.size() - 1 < lo || w.size() - 1 > hi) fail(std::string("expected \"") + usage + "\"");
    };
    auto number = [&](const std::string& s, const char* what) {
      double v = 0;
      if (!to_number(s, v) || std::fabs(v) > 1e6) fail(std::string(what) + " '" + s + "' is not a number");
      return v;
    };
    auto count = [&](const std::string& s, const char* what, long lo) {
      double v = number(s, what);
      if (v != std::floor(v) || v < lo || v > 1e9)
        fail(std::string(what) + " '" + s + "' is not a whole number of " + (lo ? "at least 1" : "0 or more"));
      return static_cast<long>(v);
    };
    Command c{};
    c.line = line_no;
    const std::string& cmd = w[0];
    if (cmd == "frames") {
      args(1, 1, "frames N");
      c.kind = Command::frames;
      c.count = count(w[1], "N", 0);
    } else if (cmd == "down" || cmd == "move" || cmd == "tap") {
      args(2, 2, (cmd + " X Y").c_str());
      c.kind = cmd == "down" ? Command::down : cmd == "move" ? Command::move : Command::tap;
      c.x = number(w[1], "X");
      c.y = number(w[2], "Y");
    } else if (cmd == "up") {
      args(0, 0, "up");
      c.kind = Command::up;
    } else if (cmd == "tap-on") {
      args(1, 2, "tap-on TYPE [N]");
      c.kind = Command::tap_on;
      auto t = core::type_named(w[1]);
      if (!t) fail("unknown object type '" + w[1] + "'");
      c.type = *t;
      c.type_name = w[1];
      c.count = w.size() == 3 ? count(w[2], "N", 1) : 1;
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
        fail("unknown key '" + w[1] + "' (R, Escape or Enter)");
    } else if (cmd == "ad-report") {
      c.kind = Command::ad_report;
      for (size_t i = 1; i < w.size(); ++i) {
        size_t eq = w[i].find('=');
        if (eq == std::string::npos || eq == 0) fail("expected K=V, found '" + w[i] + "'");
        std::string k = w[i].substr(0, eq), v = w[i].substr(eq + 1);
        double n = 0;
        if (to_number(v, n))
          c.report[k] = n;
        else
          c.report[k] = v;
      }
    } else if (cmd == "finish-sounds") {
      args(0, 0, "finish-sounds");
      c.kind = Command::finish_sounds;
    } else if (cmd == "dump") {
      c.kind = Command::dump;
      // The label is the rest of the line, inner blanks included.
      std::string_view rest = line.text.substr(line.words[0].data() + line.words[0].size() - line.text.data());
      while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
      std::string label(rest);
      c.has_label = !label.empty();
      c.label = label;
    } else {
      fail("unknown command '" + cmd + "'");
    }
    out.push_back(std::move(c));
  }
  return out;
}

std::optional<std::string> read_script_text(const std::string& path) {
  std::stringstream text;
  if (path == "-") {
    text << std::cin.rdbuf();
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    text << in.rdbuf();
  }
  return text.str();
}

}  // namespace app
