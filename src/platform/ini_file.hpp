// The settings file on disk: a small INI text (sections in brackets, then
// "key=value" lines) read leniently and replaced atomically.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services.hpp"

namespace platform {

// An INI text in memory. Sections and keys keep the order in which they
// first appear; a repeated key keeps its last value.
class IniDocument {
 public:
  // Files larger than this read as empty, so a huge file cannot stall start-up.
  static constexpr size_t kMaxBytes = 1 << 20;

  static IniDocument parse(std::string_view text);
  std::string serialise() const;

  // The number a key holds; nothing for a missing key or a value that is
  // not a finite number.
  std::optional<double> number(std::string_view section, std::string_view key) const;
  const std::string* text(std::string_view section, std::string_view key) const;
  void set(std::string_view section, std::string_view key, double value);

  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
  };
  const std::vector<Section>& sections() const { return sections_; }

 private:
  Section* find(std::string_view name);
  const Section* find(std::string_view name) const;
  std::vector<Section> sections_;
};

// The shortest text that reads back as the same number ("1", "0.5", "2.75").
std::string format_number(double value);

// INI storage on a folder of the file system. A cycle that changes nothing
// leaves the disk alone; a change is written to a temporary file in the same
// folder and renamed over the old one, so the file is never torn.
class FileIniStorage : public IniStorage {
 public:
  explicit FileIniStorage(std::string folder);

  void open(const std::string& file) override;
  double read(const std::string& section, const std::string& key, double fallback) override;
  void write(const std::string& section, const std::string& key, double value) override;
  void close() override;

  const std::string& folder() const { return folder_; }
  // The named file as it is on disk now (empty when absent or unreadable).
  std::string read_file(const std::string& file) const;
  // How many times a cycle replaced the file (for tests and benchmarks).
  long disk_writes() const { return disk_writes_; }

 private:
  struct Stamp {
    unsigned long long inode = 0, size = 0;
    long long mtime_ns = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::optional<Stamp> stamp_of(const std::string& path) const;
  bool safe_name(const std::string& file) const;

  std::string folder_;
  std::string path_;  // of the open file; empty when none is open
  IniDocument doc_;
  std::string on_disk_;  // the serialised form the disk holds
  bool changed_ = false;
  // Last known state of the file, to skip re-reading it when it has not
  // changed since this storage last read or wrote it.
  std::string cached_path_;
  std::optional<Stamp> cached_stamp_;
  IniDocument cached_doc_;
  std::string cached_text_;
  long disk_writes_ = 0;
};

}  // namespace platform
