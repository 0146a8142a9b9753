/*
 * Settings are served from a parsed copy in memory, which open() reads again when the file differs
 * from the last one or its stamp is missing or changed. A write that changes a value goes into
 * doc_, which reads use, and into unsaved_, which can be laid over a newer text when saving.
 * close() saves the change or marks it held, and save_due() or flush() saves a held one, but only
 * while no file is open.
 */
#include "platform/stored_ini.hpp"

#include <algorithm>
#include <iostream>

namespace platform {

StoredIni::StoredIni(TextStore& store, Clock clock) : store_(store), clock_(std::move(clock)) {}

// With an interval of 1000 ms and the last attempt at 5.0 s, a change closed at 5.4 s is held and
// falls due at 6.0 s.
bool StoredIni::save_is_due() const { return !last_save_ || clock_() - *last_save_ >= interval_; }

void StoredIni::open(const std::string& file) {
  close();
  // After a refused name no file is open, so reads give their fallback and writes are ignored.
  if (!store_.may_hold(file)) return;
  open_ = file;
  if (std::find(tidied_.begin(), tidied_.end(), file) == tidied_.end() && store_.tidy(file)) tidied_.push_back(file);
  refresh(file);
}

// Reads the text again when it is not the version this storage last saw.
void StoredIni::refresh(const std::string& file) {
  std::optional<FileStamp> now = store_.stamp(file);
  // Two missing stamps would compare equal although the text may have changed, so a stamp must be
  // present to skip the read.
  if (file == known_ && now && now == stamp_) return;
  // Must run while doc_, stored_text_ and stamp_ still describe the previous file.
  if (file != known_ && held_) save_changes(known_);
  if (file != known_) unsaved_ = {};  // writes to another file do not carry over
  known_ = file;
  StoredText stored = store_.read(file);
  // This stamp was taken before the read, so a change made in between shows as a different stamp
  // at the next open.
  if (!stored.stamp) stored.stamp = now;
  take(std::move(stored));
}

void StoredIni::take(StoredText stored) {
  stamp_ = stored.stamp;
  stored_text_ = stored.error.empty() ? std::move(stored.text) : std::string();
  unreadable_ = stored.error.empty() ? std::nullopt : std::optional(stored.error);
  doc_ = IniDocument::parse(stored_text_);
  // Applied last, so a fresh read does not hide this run's writes; over an unreadable text they
  // are all that reads can see.
  doc_.apply(unsaved_);
}

double StoredIni::read(const std::string& section, const std::string& key, double fallback) {
  if (open_.empty()) return fallback;
  return doc_.number(section, key).value_or(fallback);
}

void StoredIni::write(const std::string& section, const std::string& key, double value) {
  if (open_.empty()) return;
  if (doc_.set(section, key, value)) {
    unsaved_.set(section, key, value);
    cycle_changed_ = true;
  }
}

std::string StoredIni::read_text(const std::string& section, const std::string& key, const std::string& fallback) {
  if (open_.empty()) return fallback;
  const std::string* text = doc_.text(section, key);
  return text ? *text : fallback;
}

void StoredIni::write_text(const std::string& section, const std::string& key, const std::string& value) {
  if (open_.empty()) return;
  if (doc_.set_text(section, key, value)) {
    unsaved_.set_text(section, key, value);
    cycle_changed_ = true;
  }
}

void StoredIni::close() {
  if (open_.empty()) return;
  std::string file = std::exchange(open_, {});
  if (!std::exchange(cycle_changed_, false)) return;
  if (!save_is_due()) {
    held_ = true;
    return;
  }
  save_changes(file);
}

void StoredIni::save_due() {
  if (held_ && open_.empty() && save_is_due()) save_changes(known_);
}

void StoredIni::flush() {
  if (held_ && open_.empty()) save_changes(known_, true);
}

void StoredIni::save_changes(const std::string& file, bool may_wait) {
  held_ = false;
  // Set before the outcome is known, so failed attempts are spaced by the interval too.
  last_save_ = clock_();
  // For an unreadable file stored_text_ is merely empty, not what the store holds, so the
  // comparison is skipped.
  if (!unreadable_ && doc_.serialise() == stored_text_) {
    unsaved_ = {};  // the values changed back to what the store holds
    return;
  }
  if (auto error = save(file, may_wait))
    report("cannot save the settings to " + store_.where(file) + ": " + *error);
  else
    last_error_.clear();
}

// Puts this run's unsaved writes over the text as it is now. A lock held by
// another run keeps the change for a later frame.
std::optional<std::string> StoredIni::save(const std::string& file, bool may_wait) {
  if (unreadable_) return *unreadable_ + ", so it is not replaced";
  std::string error;
  TextStore::Replaced replaced = store_.replace(file, may_wait, [&](const StoredText& now) {
    if (!now.error.empty()) {
      error = now.error + ", so it is not replaced";
      // Handing back the same text makes replace() store nothing.
      return now.text;
    }
    // Another run or an editor changed it since it was read.
    if (now.stamp != stamp_ || now.text != stored_text_) take(now);
    return doc_.serialise();
  });
  if (!error.empty()) return error;
  held_ = replaced.busy;
  if (!replaced.error.empty()) return replaced.error;
  if (replaced.written) {
    // Remembering the new stamp lets the next open skip reading back this run's own save.
    stamp_ = replaced.stamp;
    stored_text_ = doc_.serialise();
    ++disk_writes_;
  }
  unsaved_ = {};
  return std::nullopt;
}

void StoredIni::report(const std::string& error) {
  if (error == last_error_) return;
  last_error_ = error;
  std::cerr << "prayer-app: " << error << "\n";
  if (report_) report_(error);
}

}  // namespace platform
