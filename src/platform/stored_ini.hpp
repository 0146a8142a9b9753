// The settings cycle of every platform: open a settings file, read and
// write numbers, close; over a store that keeps each file's text (the file
// system in the window and a headless run, local storage in the page).
//
// Reads see the stored values with this run's writes over them, even when
// saving failed. A cycle that changes no value leaves the store alone. A
// change is saved by reading the stored text again, putting this run's
// unsaved writes over it and replacing the whole text in one step, under
// the store's lock: so the text is never torn and two runs never lose each
// other's keys. A text that could not be read whole is never replaced.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/file_text.hpp"
#include "platform/ini_document.hpp"
#include "platform/services.hpp"

namespace platform {

// Where the texts are kept.
class TextStore {
 public:
  virtual ~TextStore() = default;
  // Whether a text of this name may be kept (a plain file name).
  virtual bool may_hold(const std::string& name) const = 0;
  // Where it is, for messages: a path, or a name in the browser's storage.
  virtual std::string where(const std::string& name) const = 0;
  // The stamp of the text stored now; nothing when it is absent or the
  // store has no stamps (its text is then read at every open).
  virtual std::optional<FileStamp> stamp(const std::string& name) const = 0;
  virtual StoredText read(const std::string& name) const = 0;

  struct Replaced {
    std::optional<FileStamp> stamp = std::nullopt;  // of the text now stored
    bool written = false;                           // the text was replaced
    std::string error = {};                         // empty on success
    bool busy = false;                              // another run holds the lock: try again later
  };
  // Under the store's lock, reads the text as it is now, hands it to `merge`
  // and stores what that gives, unless it is the same text. Waits a moment
  // for a lock another run holds only when `may_wait` (never in a frame).
  virtual Replaced replace(const std::string& name, bool may_wait,
                           const std::function<std::string(const StoredText&)>& merge) = 0;
  // Removes what runs stopped in the middle of a save left behind; false
  // when that must wait (another run holds the lock).
  virtual bool tidy(const std::string&) { return true; }
};

class StoredIni : public IniStorage {
 public:
  // The clock that paces held-back saves (the steady clock unless a test
  // gives its own).
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit StoredIni(TextStore& store, Clock clock = std::chrono::steady_clock::now);

  void open(const std::string& file) override;
  double read(const std::string& section, const std::string& key, double fallback) override;
  void write(const std::string& section, const std::string& key, double value) override;
  std::string read_text(const std::string& section, const std::string& key, const std::string& fallback) override;
  void write_text(const std::string& section, const std::string& key, const std::string& value) override;
  void close() override;

  // How many times a cycle replaced the text (for tests and benchmarks).
  long disk_writes() const { return disk_writes_; }

  // Called with one line (which file, why) when saving fails, once per
  // distinct failure until a save succeeds again; the same line goes to
  // standard error. A failed save is tried again when a value changes.
  void on_write_error(std::function<void(const std::string&)> report) { report_ = std::move(report); }

  // At most one save in this long (zero, the default: a cycle that changes
  // a value saves at once). A change within it is held back, and saved by
  // save_due() once the time has passed or by flush(); reads see it at
  // once. The first save of a run is never held back. The window holds
  // saves back so that a value written on every frame (the recitation
  // counter) does not replace the file 60 times a second. A save never
  // waits for another run that holds the store's lock: the change is held
  // back and saved at a later frame.
  void save_at_most_every(std::chrono::milliseconds interval) { interval_ = interval; }
  // Saves a change held back, when its time has come; called once a frame.
  void save_due();
  // Saves a change held back now (before the run ends), waiting a moment
  // for the lock if another run holds it.
  void flush();

 private:
  bool save_is_due() const;  // no save yet, or the interval has passed since the last
  void refresh(const std::string& file);
  void take(StoredText stored);  // the stored text as read, with this run's writes over it
  std::optional<std::string> save(const std::string& file, bool may_wait);
  void save_changes(const std::string& file, bool may_wait = false);
  void report(const std::string& error);

  TextStore& store_;
  std::string open_;  // the name of the open file; empty when none is open
  bool cycle_changed_ = false;

  // What this storage knows of the file it last opened.
  std::string known_;                      // its name; empty before the first open
  std::optional<FileStamp> stamp_;         // nothing when absent
  std::string stored_text_;                // its text, when it was read whole
  std::optional<std::string> unreadable_;  // why it could not be read whole
  IniDocument doc_;                        // what reads see
  IniDocument unsaved_;                    // this run's writes the store does not hold yet
  std::vector<std::string> tidied_;        // names whose leftovers are gone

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
