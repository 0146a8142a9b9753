#include "platform/sound_files.hpp"

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

bool is_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint64_t le64(const unsigned char* p) { return le32(p) | uint64_t(le32(p + 4)) << 32; }

std::optional<double> wav_seconds(const std::vector<unsigned char>& d) {
  uint32_t byte_rate = 0;
  for (size_t at = 12; at + 8 <= d.size();) {
    uint32_t size = le32(&d[at + 4]);
    if (!std::memcmp(&d[at], "fmt ", 4) && at + 20 <= d.size()) byte_rate = le32(&d[at + 16]);
    if (!std::memcmp(&d[at], "data", 4))
      return byte_rate ? std::optional<double>(double(size) / byte_rate) : std::nullopt;
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

// Vorbis: the sample rate is in the identification header of the first
// page; the last page's granule position is the number of samples.
std::optional<double> ogg_seconds(const std::vector<unsigned char>& d) {
  if (d.size() < 58 || std::memcmp(d.data() + 28, "\x01vorbis", 7)) return std::nullopt;
  uint32_t rate = le32(&d[40]);
  for (size_t at = d.size() - 27 + 1; at-- > 0;)
    if (!std::memcmp(&d[at], "OggS", 4)) {
      uint64_t granule = le64(&d[at + 6]);
      if (rate && granule != ~0ULL) return double(granule) / rate;
      return std::nullopt;
    }
  return std::nullopt;
}

}  // namespace

std::optional<double> sound_file_seconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (d.size() >= 12 && !std::memcmp(d.data(), "RIFF", 4) && !std::memcmp(d.data() + 8, "WAVE", 4))
    return wav_seconds(d);
  if (d.size() >= 4 && !std::memcmp(d.data(), "OggS", 4)) return ogg_seconds(d);
  return std::nullopt;
}

SoundFiles::SoundFiles(const ArtManifest& art, std::vector<std::string> folders)
    : art_(art), folders_(std::move(folders)) {}

std::optional<std::string> SoundFiles::file(const std::string& name) const {
  for (const std::string& folder : folders_)
    for (const char* ext : {".ogg", ".wav"}) {
      std::string path = folder + "/" + name + ext;
      if (is_file(path)) return path;
    }
  return std::nullopt;
}

double SoundFiles::seconds(const std::string& name) const {
  if (auto path = file(name))
    if (auto s = sound_file_seconds(*path); s && *s > 0) return *s;
  if (const Sound* s = art_.sound(name)) return s->seconds;
  return 1.0;
}

}  // namespace platform
