// Content packs made by the tests: silent sounds and plain pictures, the
// pack.toml that lists them, and archives of any entries (good ones and
// the harmful kinds an installer must refuse), written with libarchive or,
// for a zip that lies about its sizes, byte by byte.
#pragma once

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "packs/sha256.hpp"
#include "temp_dir.hpp"
#include "test_assets.hpp"

namespace test {

inline std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A silent WAV of the given length, as bytes.
inline std::string silent_wav(double seconds) {
  TempDir dir;
  write_silent_wav(dir.file("s.wav"), seconds);
  return file_bytes(dir.file("s.wav"));
}

inline void put_be32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char(v >> shift & 0xFF);
}

inline std::uint32_t crc32(const std::string& data, std::uint32_t crc = 0) {
  crc = ~crc;
  for (unsigned char c : data) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  return ~crc;
}

// A PNG of one colour (0xRRGGBB, opaque), its pixels in stored (not
// compressed) deflate blocks.
inline std::string solid_png(int width, int height, std::uint32_t rgb) {
  std::string rows;
  for (int y = 0; y < height; ++y) {
    rows += '\0';  // no filter
    for (int x = 0; x < width; ++x) rows += {char(rgb >> 16), char(rgb >> 8 & 0xFF), char(rgb & 0xFF), char(0xFF)};
  }
  std::string z = "\x78\x01";
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : rows) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  for (std::size_t at = 0; at < rows.size() || at == 0; at += 65535) {
    std::size_t n = std::min<std::size_t>(65535, rows.size() - at);
    bool last = at + n >= rows.size();
    z += {char(last ? 1 : 0), char(n & 0xFF), char(n >> 8), char(~n & 0xFF), char(~n >> 8 & 0xFF)};
    z += rows.substr(at, n);
    if (last) break;
  }
  put_be32(z, b << 16 | a);
  auto chunk = [](std::string& out, const std::string& type, const std::string& data) {
    put_be32(out, std::uint32_t(data.size()));
    out += type + data;
    put_be32(out, crc32(type + data));
  };
  std::string header;
  put_be32(header, std::uint32_t(width));
  put_be32(header, std::uint32_t(height));
  header += {8, 6, 0, 0, 0};  // 8 bits, RGBA
  std::string png = "\x89PNG\r\n\x1a\n";
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", "");
  return png;
}

// One entry of a test archive.
struct Entry {
  enum Kind { file, folder, symlink, hardlink, fifo, device } kind = file;
  std::string path;
  std::string data = {};    // a file's bytes
  std::string target = {};  // where a link leads
};

// The forms of a pack, and a plain tar, which is not one.
enum class Form { tar_gz, tar_xz, zip, tar };

inline const char* extension(Form f) {
  switch (f) {
    case Form::tar_gz:
      return ".tar.gz";
    case Form::tar_xz:
      return ".tar.xz";
    case Form::zip:
      return ".zip";
    default:
      return ".tar";
  }
}

inline void write_archive(const std::string& path, Form form, const std::vector<Entry>& entries) {
  archive* a = archive_write_new();
  if (form == Form::zip) {
    archive_write_set_format_zip(a);
  } else {
    archive_write_set_format_pax_restricted(a);
    if (form == Form::tar_gz) archive_write_add_filter_gzip(a);
    if (form == Form::tar_xz) archive_write_add_filter_xz(a);
  }
  ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK) << archive_error_string(a);
  for (const Entry& e : entries) {
    archive_entry* ae = archive_entry_new();
    archive_entry_set_pathname(ae, e.path.c_str());
    archive_entry_set_perm(ae, e.kind == Entry::folder ? 0755 : 0644);
    archive_entry_set_size(ae, 0);
    switch (e.kind) {
      case Entry::file:
        archive_entry_set_filetype(ae, AE_IFREG);
        archive_entry_set_size(ae, la_int64_t(e.data.size()));
        break;
      case Entry::folder:
        archive_entry_set_filetype(ae, AE_IFDIR);
        break;
      case Entry::symlink:
        archive_entry_set_filetype(ae, AE_IFLNK);
        archive_entry_set_symlink(ae, e.target.c_str());
        break;
      case Entry::hardlink:
        archive_entry_set_filetype(ae, AE_IFREG);
        archive_entry_set_hardlink(ae, e.target.c_str());
        break;
      case Entry::fifo:
        archive_entry_set_filetype(ae, AE_IFIFO);
        break;
      case Entry::device:
        archive_entry_set_filetype(ae, AE_IFCHR);
        archive_entry_set_rdev(ae, 0x0103);  // /dev/null's numbers
        break;
    }
    EXPECT_EQ(archive_write_header(a, ae), ARCHIVE_OK) << e.path << ": " << archive_error_string(a);
    if (e.kind == Entry::file) archive_write_data(a, e.data.data(), e.data.size());
    archive_entry_free(ae);
  }
  archive_write_close(a);
  archive_write_free(a);
}

// A pack's parts: its header, its files, and the pack.toml that lists them.
struct TestPack {
  std::string name = "test-reciter";
  std::string version = "1.0";
  std::string description = "تلاوة تجريبية صامتة";
  std::map<std::string, std::string> files;  // path in the pack -> bytes
  // Listed in pack.toml in place of the files' own (sha256, size).
  std::map<std::string, std::pair<std::string, std::uint64_t>> listed_as = {};

  std::string manifest() const {
    std::string m =
        "name = \"" + name + "\"\nversion = \"" + version + "\"\ndescription = \"" + description + "\"\n\n[files]\n";
    for (const auto& [path, data] : files) {
      auto listed = listed_as.count(path) ? listed_as.at(path) : std::pair(packs::sha256_hex(data), data.size());
      m += "\"" + path + "\" = { sha256 = \"" + listed.first + "\", size = " + std::to_string(listed.second) + " }\n";
    }
    return m;
  }
  // pack.toml first, then the files.
  std::vector<Entry> entries() const {
    std::vector<Entry> out = {{.path = "pack.toml", .data = manifest()}};
    for (const auto& [path, data] : files) out.push_back({.path = path, .data = data});
    return out;
  }
  // The same laid out in a folder, as tools/make-pack takes it.
  void write_folder(const std::string& folder) const {
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/pack.toml") << "name = \"" << name << "\"\nversion = \"" << version
                                         << "\"\ndescription = \"" << description << "\"\n";
    for (const auto& [path, data] : files) {
      std::filesystem::create_directories(std::filesystem::path(folder + "/" + path).parent_path());
      std::ofstream(folder + "/" + path, std::ios::binary) << data;
    }
  }
};

// A recitation of Al-Fatiha, by default 75 s long (the placeholder lasts
// 3 s).
inline TestPack recitation_pack(double seconds = 75) {
  TestPack p;
  p.files["sounds/snd_AL_Fatiha.wav"] = silent_wav(seconds);
  return p;
}

// A gzip stream of `head` and then `zeros` zero bytes, written by libarchive.
inline std::string gzip_of(const std::string& head, std::size_t zeros) {
  std::string out(head.size() + zeros / 500 + 4096, '\0');
  std::size_t used = 0;
  archive* a = archive_write_new();
  archive_write_add_filter_gzip(a);
  archive_write_set_format_raw(a);
  archive_write_open_memory(a, out.data(), out.size(), &used);
  archive_entry* e = archive_entry_new();
  archive_entry_set_filetype(e, AE_IFREG);
  archive_entry_set_pathname(e, "data");
  archive_write_header(a, e);
  archive_write_data(a, head.data(), head.size());
  const std::string block(1 << 20, '\0');
  for (std::size_t left = zeros; left > 0;) {
    std::size_t n = std::min(left, block.size());
    archive_write_data(a, block.data(), n);
    left -= n;
  }
  archive_write_close(a);
  archive_write_free(a);
  archive_entry_free(e);
  out.resize(used);
  return out;
}

// Raw deflate data of `zeros` zero bytes, and their CRC-32: the gzip
// stream without its 10-byte header (it names no file) and its trailer.
inline std::pair<std::string, std::uint32_t> deflated_zeros(std::size_t zeros) {
  std::string gz = gzip_of("", zeros);
  std::size_t n = gz.size();
  std::uint32_t crc = std::uint32_t((unsigned char)gz[n - 8]) | (unsigned char)gz[n - 7] << 8 |
                      (unsigned char)gz[n - 6] << 16 | std::uint32_t((unsigned char)gz[n - 5]) << 24;
  return {gz.substr(10, n - 18), crc};
}

// A ustar header of a file that says it holds `size` bytes.
inline std::string tar_header(const std::string& name, std::uint64_t size) {
  std::string h(512, '\0');
  auto field = [&](std::size_t at, const std::string& text) { h.replace(at, text.size(), text); };
  char octal[16];
  field(0, name);
  field(100, "0000644");
  field(108, "0000000");
  field(116, "0000000");
  std::snprintf(octal, sizeof octal, "%011llo", static_cast<unsigned long long>(size));
  field(124, octal);
  field(136, "00000000000");
  field(148, "        ");
  field(156, "0");
  field(257, std::string("ustar\0"
                         "00",
                         8));
  unsigned sum = 0;
  for (unsigned char c : h) sum += c;
  std::snprintf(octal, sizeof octal, "%06o", sum);
  field(148, std::string(octal) + std::string(1, '\0') + " ");
  return h;
}

// A zip whose one sound says it is `claimed` bytes but inflates to `real`
// zero bytes; pack.toml lists it at the claimed size.
inline std::string lying_zip(std::uint32_t claimed, std::size_t real) {
  auto put16 = [](std::string& s, std::uint32_t v) { s += {char(v & 0xFF), char(v >> 8 & 0xFF)}; };
  auto put32 = [&](std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
  };
  auto [deflated, crc] = deflated_zeros(real);
  TestPack parts;
  parts.files["sounds/snd_AL_Fatiha.wav"] = std::string(claimed, '\0');
  struct Member {
    std::string name, data;
    std::uint16_t method;
    std::uint32_t crc, size;
  };
  const std::string manifest = parts.manifest();
  const Member members[] = {{"pack.toml", manifest, 0, crc32(manifest), std::uint32_t(manifest.size())},
                            {"sounds/snd_AL_Fatiha.wav", deflated, 8, crc, claimed}};
  std::string zip, directory;
  for (const Member& m : members) {
    std::uint32_t offset = std::uint32_t(zip.size());
    auto common = [&](std::string& s) {
      put16(s, 20);  // the version needed
      put16(s, 0);   // flags
      put16(s, m.method);
      put16(s, 0);     // time
      put16(s, 0x21);  // 1980-01-01
      put32(s, m.crc);
      put32(s, std::uint32_t(m.data.size()));
      put32(s, m.size);
      put16(s, std::uint16_t(m.name.size()));
      put16(s, 0);  // no extra field
    };
    put32(zip, 0x04034b50);
    common(zip);
    zip += m.name + m.data;
    put32(directory, 0x02014b50);
    put16(directory, 0x031E);  // made on Unix
    common(directory);
    put16(directory, 0);  // no comment
    put16(directory, 0);  // disk
    put16(directory, 0);  // internal attributes
    put32(directory, 0100644u << 16);
    put32(directory, offset);
    directory += m.name;
  }
  std::uint32_t directory_at = std::uint32_t(zip.size());
  zip += directory;
  put32(zip, 0x06054b50);
  put16(zip, 0);
  put16(zip, 0);
  put16(zip, 2);
  put16(zip, 2);
  put32(zip, std::uint32_t(directory.size()));
  put32(zip, directory_at);
  put16(zip, 0);
  return zip;
}

// Every folder, file and link under `root`, with each file's hash and
// each link's target: equal trees hold the same things.
inline std::map<std::string, std::string> tree(const std::string& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> out;
  std::error_code ec;
  if (!fs::exists(root, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
    std::string name = fs::relative(it->path(), root).string();
    if (it->is_symlink())
      out[name] = "link to " + fs::read_symlink(it->path()).string();
    else if (it->is_directory())
      out[name] = "folder";
    else
      out[name] = "file " + packs::sha256_hex(file_bytes(it->path().string()));
  }
  return out;
}

}  // namespace test
