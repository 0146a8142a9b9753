// The settings file on disk: a small INI text (sections in brackets, then
// "key=value" lines) read leniently and replaced atomically.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services.hpp"

namespace platform {

// An INI text in memory. Sections and keys keep the order in which they
// first appear; a repeated key keeps its last value. Sections and keys are
// indexed, so reading a file of many keys takes time in proportion to its
// size.
class IniDocument {
 public:
  // Files larger than this are neither read nor replaced (FileIniStorage),
  // so an absurd file can neither exhaust memory nor lose its values.
  static constexpr size_t kMaxBytes = size_t(16) << 20;

  // Any text is accepted: a leading UTF-8 byte order mark is skipped, lines
  // that are not text or not "key=value" under a section are ignored.
  static IniDocument parse(std::string_view text);
  std::string serialise() const;

  // The number a key holds; nothing for a missing key or a value that is
  // not a finite number.
  std::optional<double> number(std::string_view section, std::string_view key) const;
  const std::string* text(std::string_view section, std::string_view key) const;
  // Returns whether the stored text changed.
  bool set(std::string_view section, std::string_view key, double value);
  // Every key of `changes` takes its value here; new sections and keys
  // come last, in the order they have in `changes`.
  void apply(const IniDocument& changes);

  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
  };
  const std::vector<Section>& sections() const { return sections_; }

 private:
  static constexpr size_t kNone = size_t(-1);

  // Finds a name among names kept in a vector elsewhere (`name_at(i)` gives
  // the i-th): an open-addressing table of positions, so no name is stored
  // twice and a look-up costs one hash.
  class NameIndex {
   public:
    template <class NameAt>
    size_t find(std::string_view name, NameAt name_at) const;  // kNone when absent
    template <class NameAt>
    void add(std::string_view name, size_t position, NameAt name_at);  // a new name

   private:
    void place(unsigned long long hash, size_t position);
    std::vector<unsigned long long> slots_;  // a power of two of them, at most half used
    size_t count_ = 0;
  };

  size_t section_at(std::string_view name);  // found or appended
  const Section* find(std::string_view name) const;
  bool put(size_t section, std::string_view key, std::string_view value);

  std::vector<Section> sections_;
  NameIndex section_index_;
  std::vector<NameIndex> key_index_;  // one per section, in the same order
};

// The shortest text that reads back as the same number ("1", "0.5", "2.75").
std::string format_number(double value);

// What identifies one version of a file: a replaced file has a new inode,
// an edited one a new size or modification time.
struct FileStamp {
  unsigned long long inode = 0, size = 0;
  long long mtime_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

// INI storage on a folder of the file system.
//
// Reads see the file's values with this run's writes over them, even when
// saving failed. A cycle that changes no value leaves the disk alone. A
// change is saved under a lock shared by every instance on the folder
// (`<file>.lock`): the file is read again, this run's unsaved writes are
// put over it, and the result goes to a new temporary file of a unique
// name in the same folder, which is flushed and renamed over the old one.
// So the file is never torn, two instances never lose each other's keys,
// and temporary files that a killed instance left behind are removed at the
// next start. A file that could not be read whole is never replaced.
class FileIniStorage : public IniStorage {
 public:
  // The clock that paces held-back saves (the steady clock unless a test
  // gives its own).
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit FileIniStorage(std::string folder, Clock clock = std::chrono::steady_clock::now);

  void open(const std::string& file) override;
  double read(const std::string& section, const std::string& key, double fallback) override;
  void write(const std::string& section, const std::string& key, double value) override;
  void close() override;

  const std::string& folder() const { return folder_; }
  // The named file as it is on disk now (empty when absent or unreadable).
  std::string read_file(const std::string& file) const;
  // How many times a cycle replaced the file (for tests and benchmarks).
  long disk_writes() const { return disk_writes_; }

  // Called with one line (which file, why) when saving fails, once per
  // distinct failure until a save succeeds again; the same line goes to
  // standard error. A failed save is tried again when a value changes.
  void on_write_error(std::function<void(const std::string&)> report) { report_ = std::move(report); }

  // At most one save in this long (zero, the default: a cycle that changes
  // a value saves at once). A change within it is held back, and saved by
  // save_due() once the time has passed or by flush(); reads see it at
  // once. The first save of a run is never held back. The window holds saves back so that a value written on every
  // frame (the recitation counter) does not replace the file 60 times a
  // second.
  void save_at_most_every(std::chrono::milliseconds interval) { interval_ = interval; }
  // Saves a change held back, when its time has come; called once a frame.
  void save_due();
  // Saves a change held back now (before the run ends).
  void flush();

 private:
  bool safe_name(const std::string& file) const;
  bool save_is_due() const;  // no save yet, or the interval has passed since the last
  std::string path_of(const std::string& file) const { return folder_ + "/" + file; }
  void refresh(const std::string& file);
  std::optional<std::string> save(const std::string& file);
  void save_changes(const std::string& file);
  void report(const std::string& error);

  std::string folder_;
  std::string open_;  // the name of the open file; empty when none is open
  bool cycle_changed_ = false;

  // What this storage knows of the file it last opened.
  std::string known_;                      // its name; empty before the first open
  std::string known_path_;                 // and its path
  std::optional<FileStamp> stamp_;         // nothing when absent
  std::string disk_text_;                  // its text, when it was read whole
  std::optional<std::string> unreadable_;  // why it could not be read whole
  IniDocument doc_;                        // what reads see
  IniDocument unsaved_;                    // this run's writes the disk does not hold yet
  std::vector<std::string> swept_;         // names whose leftover temporary files are gone

  std::function<void(const std::string&)> report_;
  std::string last_error_;  // the failure reported last; empty after a save
  long disk_writes_ = 0;

  Clock clock_;
  std::chrono::milliseconds interval_{0};
  // Nothing before the first save: the steady clock's zero is the machine's
  // boot, which may be less than an interval ago.
  std::optional<std::chrono::steady_clock::time_point> last_save_;
  bool held_ = false;  // a change of the known file not saved yet
};

}  // namespace platform
