// A fresh folder for one test, removed afterwards.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "platform/temp_dir.hpp"

namespace test {

// Creating and removing the folder is left to the base; the helpers here only build paths under
// it.
struct TempDir : platform::TempDir {
  TempDir() : platform::TempDir("prayer-test") {}
  std::string file(const std::string& name) const { return path + "/" + name; }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(file(name), std::ios::binary) << text;
  }
  // A file that is missing or cannot be opened reads as an empty string.
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

}  // namespace test
