#include "platform/sound_files.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>

namespace platform {
namespace {

bool is_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

uint32_t le16(const unsigned char* p) { return p[0] | p[1] << 8; }
uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint64_t le64(const unsigned char* p) { return le32(p) | uint64_t(le32(p + 4)) << 32; }
uint32_t be32(const unsigned char* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// A sound file read a few bytes at a time: a long recitation's length is
// found without holding the file in memory.
class Reader {
 public:
  explicit Reader(const std::string& path) : in_(path, std::ios::binary) {
    in_.seekg(0, std::ios::end);
    size_ = in_ ? static_cast<uint64_t>(in_.tellg()) : 0;
  }
  uint64_t size() const { return size_; }
  // `n` bytes from `at`; fewer at the end of the file.
  std::vector<unsigned char> bytes(uint64_t at, size_t n) {
    std::vector<unsigned char> out;
    if (at >= size_) return out;
    out.resize(static_cast<size_t>(std::min<uint64_t>(n, size_ - at)));
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(at));
    in_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    out.resize(static_cast<size_t>(std::max<std::streamsize>(0, in_.gcount())));
    return out;
  }

 private:
  std::ifstream in_;
  uint64_t size_ = 0;
};

using Bytes = std::vector<unsigned char>;

bool starts_with(const Bytes& d, const char* tag, size_t at = 0) {
  size_t n = std::strlen(tag);
  return d.size() >= at + n && !std::memcmp(d.data() + at, tag, n);
}

// WAV: the byte rate in the "fmt " chunk, the length of the "data" chunk.
std::optional<double> wav_seconds(Reader& r) {
  uint32_t byte_rate = 0;
  for (uint64_t at = 12; at + 8 <= r.size();) {
    Bytes chunk = r.bytes(at, 20);
    if (chunk.size() < 8) break;
    uint32_t size = le32(&chunk[4]);
    if (starts_with(chunk, "fmt ") && chunk.size() >= 20) byte_rate = le32(&chunk[16]);
    if (starts_with(chunk, "data")) return byte_rate ? std::optional<double>(double(size) / byte_rate) : std::nullopt;
    at += 8 + uint64_t(size) + (size & 1);
  }
  return std::nullopt;
}

// Vorbis: the sample rate is in the identification header of the first
// page; the last page's granule position is the number of samples.
std::optional<double> ogg_seconds(Reader& r) {
  Bytes head = r.bytes(0, 58);
  if (head.size() < 58 || std::memcmp(head.data() + 28, "\x01vorbis", 7)) return std::nullopt;
  uint32_t rate = le32(&head[40]);
  constexpr size_t kTail = 64 * 1024;  // a page is at most about 64 KiB
  uint64_t from = r.size() > kTail ? r.size() - kTail : 0;
  Bytes tail = r.bytes(from, kTail);
  for (size_t at = tail.size() >= 14 ? tail.size() - 14 + 1 : 0; at-- > 0;)
    if (!std::memcmp(&tail[at], "OggS", 4)) {
      uint64_t granule = le64(&tail[at + 6]);
      if (rate && granule != ~0ULL) return double(granule) / rate;
      return std::nullopt;
    }
  return std::nullopt;
}

// One MPEG audio frame header: its length in bytes, its samples and rate.
struct Mp3Frame {
  size_t bytes = 0;
  int samples = 0;
  int rate = 0;
};

std::optional<Mp3Frame> mp3_frame(const unsigned char* h) {
  if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return std::nullopt;
  int version = (h[1] >> 3) & 3;  // 0: MPEG 2.5, 2: MPEG 2, 3: MPEG 1
  int layer = (h[1] >> 1) & 3;    // 1: layer III, 2: layer II, 3: layer I
  int bitrate_index = h[2] >> 4, rate_index = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
  if (version == 1 || layer == 0 || bitrate_index == 0 || bitrate_index == 15 || rate_index == 3) return std::nullopt;
  static constexpr int kRates[3] = {44100, 48000, 32000};
  static constexpr int kKbps[2][3][15] = {// MPEG 1: layer I, II, III
                                          {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
                                           {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
                                           {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
                                          // MPEG 2 and 2.5: layer I, II, III
                                          {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
                                           {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                           {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  bool mpeg1 = version == 3;
  int layer_index = 3 - layer;  // 0: I, 1: II, 2: III
  int rate = kRates[rate_index] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
  int bitrate = kKbps[mpeg1 ? 0 : 1][layer_index][bitrate_index] * 1000;
  Mp3Frame f;
  f.rate = rate;
  if (layer_index == 0) {
    f.samples = 384;
    f.bytes = size_t((12 * bitrate / rate + padding) * 4);
  } else {
    f.samples = layer_index == 2 && !mpeg1 ? 576 : 1152;
    f.bytes = size_t(f.samples / 8 * bitrate / rate + padding);
  }
  if (f.bytes < 4) return std::nullopt;
  return f;
}

// The first MP3 frame, after an ID3v2 tag and any junk (skipped within
// bounds); `at` is left at it.
std::optional<Mp3Frame> first_mp3_frame(Reader& r, uint64_t& at) {
  at = 0;
  Bytes tag = r.bytes(0, 10);
  if (starts_with(tag, "ID3") && tag.size() == 10)
    at = 10 + ((tag[6] & 0x7F) << 21 | (tag[7] & 0x7F) << 14 | (tag[8] & 0x7F) << 7 | (tag[9] & 0x7F));
  constexpr int kMaxSkip = 64 * 1024;
  std::optional<Mp3Frame> first;
  for (int skipped = 0; !first && skipped < kMaxSkip && at + 4 <= r.size(); ++skipped) {
    Bytes h = r.bytes(at, 4);
    if (h.size() == 4) first = mp3_frame(h.data());
    if (!first) ++at;
  }
  return first;
}

// MP3: after an ID3v2 tag, the frames; their samples summed. The first
// frame of a variable-rate file may hold the frame count ("Xing"/"Info").
std::optional<double> mp3_seconds(Reader& r) {
  uint64_t at = 0;
  std::optional<Mp3Frame> first = first_mp3_frame(r, at);
  if (!first) return std::nullopt;
  Bytes frame = r.bytes(at, first->bytes);
  for (size_t x = 4; x + 12 <= frame.size(); ++x)
    if ((!std::memcmp(&frame[x], "Xing", 4) || !std::memcmp(&frame[x], "Info", 4)) && (frame[x + 7] & 1))
      return double(be32(&frame[x + 8])) * first->samples / first->rate;
  double seconds = 0;
  while (at + 4 <= r.size()) {
    Bytes h = r.bytes(at, 4);
    auto f = h.size() == 4 ? mp3_frame(h.data()) : std::nullopt;
    if (!f) break;
    seconds += double(f->samples) / f->rate;
    at += f->bytes;
  }
  return seconds > 0 ? std::optional<double>(seconds) : std::nullopt;
}

// ------------------------------------------------------------ checking

using Problem = std::optional<std::string>;

std::string at_byte(uint64_t at) { return " at byte " + std::to_string(at); }

// The WAV encodings SDL_mixer plays: PCM, IEEE float,
// Microsoft and IMA ADPCM, A-law and mu-law, and the extensible form.
bool playable_wav_encoding(uint32_t tag) {
  for (uint32_t t : {0x0001u, 0x0003u, 0x0002u, 0x0011u, 0x0006u, 0x0007u, 0xFFFEu})
    if (tag == t) return true;
  return false;
}

// WAV: a sound format chunk, then a data chunk that the file holds whole.
Problem wav_problem(Reader& r) {
  bool have_format = false;
  for (uint64_t at = 12; at + 8 <= r.size();) {
    Bytes chunk = r.bytes(at, 24);
    uint64_t size = le32(&chunk[4]);
    if (starts_with(chunk, "fmt ")) {
      if (size < 16 || chunk.size() < 24) return "its format chunk is cut short";
      if (!playable_wav_encoding(le16(&chunk[8])))
        return "its WAV encoding (" + std::to_string(le16(&chunk[8])) + ") is not one the app plays";
      if (!le16(&chunk[10]) || !le32(&chunk[12]) || !le32(&chunk[16]) || !le16(&chunk[20]))
        return "its format chunk is damaged (no channels, rate or block size)";
      have_format = true;
    }
    if (starts_with(chunk, "data")) {
      if (!have_format) return "has no format chunk before its sound";
      if (size == 0) return "holds no sound";
      if (at + 8 + size > r.size())
        return "is cut short: its sound ends" + at_byte(at + 8 + size) + ", the file" + at_byte(r.size());
      return std::nullopt;
    }
    at += 8 + size + (size & 1);
  }
  return "holds no sound (no data chunk)";
}

// The Ogg page checksum: CRC-32 with the polynomial 0x04C11DB7, MSB first,
// over the page with its checksum field zero.
uint32_t ogg_crc(const Bytes& page) {
  static const auto kTable = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i << 24;
      for (int k = 0; k < 8; ++k) c = c & 0x80000000u ? (c << 1) ^ 0x04C11DB7u : c << 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0;
  for (size_t i = 0; i < page.size(); ++i) {
    unsigned char b = i >= 22 && i < 26 ? 0 : page[i];
    crc = (crc << 8) ^ kTable[(crc >> 24) ^ b];
  }
  return crc;
}

// Ogg Vorbis: pages one after the other to the end of the file, each with
// its right checksum, the first one opening a Vorbis stream.
Problem ogg_problem(Reader& r) {
  uint32_t rate = 0;
  uint64_t samples = 0;
  for (uint64_t at = 0; at < r.size();) {
    Bytes head = r.bytes(at, 27);
    if (head.size() < 27) return "is cut short" + at_byte(at);
    if (!starts_with(head, "OggS")) return "is damaged" + at_byte(at) + " (no Ogg page starts there)";
    Bytes segments = r.bytes(at + 27, head[26]);
    if (segments.size() < head[26]) return "is cut short" + at_byte(at);
    uint64_t length = 27 + uint64_t(head[26]);
    for (unsigned char s : segments) length += s;
    Bytes page = r.bytes(at, size_t(length));
    if (page.size() < length) return "is cut short" + at_byte(at);
    if (ogg_crc(page) != le32(&page[22])) return "is damaged" + at_byte(at) + " (an Ogg page's checksum is wrong)";
    if (at == 0) {
      size_t packet = 27 + head[26];
      if (page.size() < packet + 16 || std::memcmp(&page[packet], "\x01vorbis", 7))
        return "is an Ogg file without a Vorbis sound (the app plays Ogg Vorbis)";
      rate = le32(&page[packet + 12]);
      if (!page[packet + 11] || !rate) return "its Vorbis header is damaged (no channels or rate)";
    }
    if (uint64_t granule = le64(&head[6]); granule != ~0ULL) samples = granule;
    at += length;
  }
  if (!samples) return "holds no sound";
  return std::nullopt;
}

// Tags that may follow or come between MP3 frames.
bool mp3_tag_at(const Bytes& head) {
  return starts_with(head, "TAG") || starts_with(head, "APETAGEX") || starts_with(head, "LYRICS") ||
         starts_with(head, "ID3") || starts_with(head, "3DI");
}

// MP3: frames of one rate one after the other from the first to the end of
// the file (a last frame cut short is dropped by any player), with only
// tags after them.
Problem mp3_problem(Reader& r) {
  uint64_t at = 0;
  std::optional<Mp3Frame> first = first_mp3_frame(r, at);
  if (!first) return "is not a WAV, Ogg Vorbis or MP3 sound";
  while (at + 4 <= r.size()) {
    Bytes h = r.bytes(at, 10);
    auto f = mp3_frame(h.data());
    if (!f || f->rate != first->rate || f->samples != first->samples) {
      if (mp3_tag_at(h)) return std::nullopt;
      return "is damaged" + at_byte(at) + " (its MP3 frames stop there)";
    }
    at += f->bytes;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> sound_file_problem(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::string("cannot be read (") + std::strerror(errno) + ")";
  if (!S_ISREG(st.st_mode)) return "is not a file";
  Reader r(path);
  Bytes head = r.bytes(0, 12);
  if (head.size() < size_t(std::min<off_t>(st.st_size, 12))) return "cannot be read";
  if (starts_with(head, "RIFF") && starts_with(head, "WAVE", 8)) return wav_problem(r);
  if (starts_with(head, "OggS")) return ogg_problem(r);
  if (starts_with(head, "ID3") || (head.size() >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0))
    return mp3_problem(r);
  return "is not a WAV, Ogg Vorbis or MP3 sound";
}

std::optional<double> sound_file_seconds(const std::string& path) {
  Reader r(path);
  Bytes head = r.bytes(0, 12);
  if (starts_with(head, "RIFF") && starts_with(head, "WAVE", 8)) return wav_seconds(r);
  if (starts_with(head, "OggS")) return ogg_seconds(r);
  if (starts_with(head, "ID3") || (head.size() >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0))
    return mp3_seconds(r);
  return std::nullopt;
}

SoundFiles::SoundFiles(std::vector<std::string> folders) : folders_(std::move(folders)) {}

void SoundFiles::set_folders(std::vector<std::string> folders) {
  folders_ = std::move(folders);
  said_.clear();
  found_.clear();
}

std::optional<std::string> SoundFiles::file(const std::string& name) const {
  for (const std::string& folder : folders_)
    for (const char* ext : kExtensions) {
      std::string path = folder + "/" + name + ext;
      if (is_file(path)) return path;
    }
  return std::nullopt;
}

std::optional<std::string> SoundFiles::file_or_say(const std::string& name) const {
  auto path = file(name);
  if (!path && said_.insert(name).second)
    std::cerr << "prayer-app: no file for the sound " << name << " (looked for " << name << ".mp3, .ogg or .wav)\n";
  return path;
}

std::optional<double> SoundFiles::seconds(const std::string& name) const {
  std::optional<SoundFile> file = find(name);
  if (!file || !(file->seconds > 0)) return std::nullopt;
  return file->seconds;
}

std::optional<SoundFile> SoundFiles::find(const std::string& name) const {
  auto [it, fresh] = found_.try_emplace(name);
  if (fresh)
    if (auto path = file_or_say(name)) it->second = SoundFile{*path, sound_file_seconds(*path).value_or(0)};
  return it->second;
}

}  // namespace platform
