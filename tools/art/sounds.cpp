#include "art/sounds.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace art {
namespace {

constexpr int kRate = 16000;  // samples per second, mono, 16 bits

void put16(std::vector<char>& out, uint32_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char(v >> 8 & 0xFF));
}
void put32(std::vector<char>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
void put_tag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

void write_wav(const std::string& path, const std::vector<int16_t>& samples) {
  std::vector<char> out;
  uint32_t data = uint32_t(samples.size() * 2);
  put_tag(out, "RIFF");
  put32(out, 36 + data);
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kRate);
  put32(out, kRate * 2);  // bytes per second
  put16(out, 2);          // bytes per sample frame
  put16(out, 16);
  put_tag(out, "data");
  put32(out, data);
  for (int16_t s : samples) put16(out, uint16_t(s));
  std::ofstream f(path, std::ios::binary);
  f.write(out.data(), std::streamsize(out.size()));
  if (!f) throw ArtFailure("cannot write " + path);
}

int16_t sample(double v) { return int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767)); }

// A soft click: a short decaying tone.
std::vector<int16_t> click(size_t n) {
  std::vector<int16_t> out(n);
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    out[i] = sample(0.3 * std::exp(-t * 90) * std::sin(2 * M_PI * 1800 * t));
  }
  return out;
}

// Quiet beeps of one pitch, 0.4 s on and 0.1 s off with soft edges, so a
// placeholder is never mistaken for a recitation.
std::vector<int16_t> tone(size_t n, double hz) {
  std::vector<int16_t> out(n);
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate, in_beep = std::fmod(t, 0.5);
    double edge = std::min({1.0, in_beep / 0.03, std::max(0.0, (0.4 - in_beep) / 0.03)});
    out[i] = sample(0.08 * edge * std::sin(2 * M_PI * hz * t));
  }
  return out;
}

}  // namespace

void write_placeholder_sounds(const Art& art, const std::string& folder) {
  const toml::table* entries = art.root["sound"].as_table();
  int k = 0;
  for (const platform::Sound& s : art.sounds) {
    if (!s.has_placeholder) continue;
    size_t n = size_t(std::lround(s.seconds * kRate));
    std::string kind = entries ? (*entries)[s.name]["placeholder"].value_or(std::string("tone")) : "tone";
    if (kind != "tone" && kind != "click")
      throw ArtFailure(art.manifest_path + ": sound " + s.name + ": placeholder must be tone, click or none");
    // Each recitation gets its own pitch, a semitone apart.
    write_wav(folder + "/" + s.name + ".wav", kind == "click" ? click(n) : tone(n, 220 * std::pow(2, k++ / 12.0)));
  }
}

}  // namespace art
