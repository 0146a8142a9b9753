// A data folder of a test's own and the pack commands run on it, with the
// archives a test writes beside it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_runner.hpp"
#include "pack_builder.hpp"

namespace test {

// The downloads go to the test's own server, never through a proxy the
// environment may name.
inline const std::string kNoProxy =
    "env -u http_proxy -u https_proxy -u HTTP_PROXY -u HTTPS_PROXY -u ALL_PROXY -u all_proxy";

struct PackRun {
  TempDir dir;  // data/ and the test's archives

  std::string data() const { return dir.file("data"); }
  std::string content() const { return data() + "/content"; }

  Run install(const std::string& source) const {
    return run_app({"--install-pack", source, "--data-dir", data()}, "", kNoProxy);
  }
  Run list() const { return run_app({"--list-packs", "--data-dir", data()}); }
  Run remove(const std::string& name) const { return run_app({"--remove-pack", name, "--data-dir", data()}); }

  // Writes an archive of the entries beside the data folder; its path.
  std::string archive(const std::string& name, Form form, const std::vector<Entry>& entries) const {
    std::string path = dir.file(name + extension(form));
    write_archive(path, form, entries);
    return path;
  }
  std::string file(const std::string& name, const std::string& bytes) const {
    dir.write(name, bytes);
    return dir.file(name);
  }
};

// Runs a shell command line, its output and errors kept.
inline Run run_shell(const std::string& command) {
  TempDir io;
  Run r;
  int raw = std::system((command + " >" + quoted(io.file("out")) + " 2>" + quoted(io.file("err"))).c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = io.read("out");
  r.err = io.read("err");
  return r;
}

// Leftovers of an install: staging folders or stamps written aside.
inline bool has_leftovers(const std::map<std::string, std::string>& content) {
  for (const auto& [name, what] : content)
    if (name.starts_with(".staging-") || name.starts_with(".old-") || name.starts_with(".stamp-")) return true;
  return false;
}

}  // namespace test
