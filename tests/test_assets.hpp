// An asset folder of a test's own: the shipped one with sounds a test makes
// (silent WAVs of a chosen length that take the place of the placeholder
// recitations) and layouts it adds to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "temp_dir.hpp"

namespace test {

// A silent mono 16-bit WAV at 8 kHz.
inline void write_silent_wav(const std::string& path, double seconds) {
  constexpr uint32_t kRate = 8000;
  auto samples = static_cast<uint32_t>(seconds * kRate);
  std::ofstream out(path, std::ios::binary);
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char(v >> (8 * i) & 0xFF));
  };
  out << "RIFF";
  put(36 + samples * 2, 4);
  out << "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(kRate, 4);
  put(kRate * 2, 4);
  put(2, 2);
  put(16, 2);
  out << "data";
  put(samples * 2, 4);
  for (uint32_t i = 0; i < samples; ++i) put(0, 2);
}

// An asset folder like the shipped one (its manifest linked, its layouts
// copied), with a sounds folder of its own that comes before the
// placeholders.
struct TestAssets {
  TempDir dir;
  TestAssets() {
    std::string assets = std::string(PRAYER_APP_SOURCE_DIR) + "/assets";
    for (const char* entry : {"art.toml", "content", "quran"})
      std::filesystem::create_symlink(assets + "/" + entry, dir.file(entry));
    std::filesystem::copy(assets + "/layouts", dir.file("layouts"));
    std::filesystem::create_directory(dir.file("sounds"));
  }
  // Lines added at the end of a screen's layout.
  void add_to_layout(const std::string& screen, const std::string& lines) const {
    std::ofstream(dir.file("layouts/" + screen + ".txt"), std::ios::app) << lines;
  }
  std::string sounds() const { return dir.file("sounds"); }
  void add(const std::string& sound, double seconds) const {
    write_silent_wav(sounds() + "/" + sound + ".wav", seconds);
  }
  // The environment that makes a run use this folder.
  std::string env() const { return "PRAYER_APP_ASSETS=" + dir.path; }
};

}  // namespace test
