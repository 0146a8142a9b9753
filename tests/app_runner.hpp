// Runs the real prayer-app executable: headless scenarios with a script and
// a JSON trace, and other command lines.
#pragma once

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "temp_dir.hpp"

namespace test {

using Json = nlohmann::json;

struct Run {
  int status = -1;
  std::string out, err;
  Json trace;  // parsed from the trace file of a headless run, if any
};

inline std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs a program (prayer-app, or a copy of it) with the arguments and the
// given standard input. `env` is prefixed to the command (e.g.
// "PRAYER_APP_ASSETS=/x"). Standard output goes to `out_file` when one is
// given (e.g. "/dev/full"), else into `out`.
inline Run run_program(const std::string& program, const std::vector<std::string>& args, const std::string& input = "",
                       const std::string& env = "", const std::string& out_file = "") {
  TempDir io;
  io.write("in", input);
  std::string cmd = env + " " + quoted(program);
  for (const std::string& a : args) cmd += " " + quoted(a);
  cmd += " <" + quoted(io.file("in")) + " >" + quoted(out_file.empty() ? io.file("out") : out_file) + " 2>" +
         quoted(io.file("err"));
  Run r;
  int raw = std::system(cmd.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  if (out_file.empty()) r.out = io.read("out");
  r.err = io.read("err");
  return r;
}

inline Run run_app(const std::vector<std::string>& args, const std::string& input = "", const std::string& env = "",
                   const std::string& out_file = "") {
  return run_program(PRAYER_APP_EXE, args, input, env, out_file);
}

// A headless run of the script, with app.ini kept in `data_dir`.
inline Run run_script(const std::string& script, const std::string& data_dir, std::vector<std::string> extra = {},
                      const std::string& env = "") {
  TempDir io;
  io.write("script", script);
  std::vector<std::string> args = {"--headless",          "--script",   io.file("script"), "--trace",
                                   io.file("trace.json"), "--data-dir", data_dir};
  args.insert(args.end(), extra.begin(), extra.end());
  Run r = run_app(args, "", env);
  std::string text = io.read("trace.json");
  if (!text.empty()) r.trace = Json::parse(text, nullptr, false);
  return r;
}

// The dump with this label.
inline const Json& dump(const Run& r, const std::string& label) {
  static const Json none;
  if (r.trace.is_object())
    for (const Json& d : r.trace["dumps"])
      if (d["label"] == label) return d;
  return none;
}

// The active instances of a type in a dump, in creation order.
inline std::vector<Json> instances(const Json& dump, const std::string& type) {
  std::vector<Json> out;
  if (dump.is_object())
    for (const Json& i : dump["instances"])
      if (i["type"] == type) out.push_back(i);
  return out;
}

}  // namespace test
