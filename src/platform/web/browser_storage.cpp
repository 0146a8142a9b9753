/*
 * Keeps settings as INI text in the browser's storage, in cycles of open, reads and writes, then
 * close. Writes change doc_ in memory and are also gathered in unsaved_, which is emptied once the
 * storage holds them. After a failed save, opening the same file again therefore lays those values
 * over the stored text.
 */
#include "platform/web/browser_storage.hpp"

#include <iostream>
#include <utility>
#include <vector>

#include "platform/web/browser_calls.hpp"

namespace platform::web {

std::optional<std::string> BrowserIniStorage::stored(const std::string& file) const {
  std::string key = key_of(file);
  // The first call only asks for the length; the second fills a buffer with one byte more for the
  // NUL.
  int length = web_storage_get(key.c_str(), nullptr, 0);
  if (length < 0) return std::nullopt;
  std::vector<char> buffer(size_t(length) + 1);
  web_storage_get(key.c_str(), buffer.data(), int(buffer.size()));
  return std::string(buffer.data(), size_t(length));
}

void BrowserIniStorage::open(const std::string& file) {
  close();
  if (file.empty()) return;
  if (file != known_) unsaved_ = IniDocument();  // writes to another file do not carry over
  known_ = open_ = file;
  std::string text = stored(file).value_or("");
  // An oversized text is not parsed: the document starts empty, and close() refuses to write it
  // over the stored one.
  unreadable_ = text.size() > IniDocument::kMaxBytes;
  stored_text_ = unreadable_ ? std::string() : text;
  doc_ = unreadable_ ? IniDocument() : IniDocument::parse(text);
  doc_.apply(unsaved_);
}

double BrowserIniStorage::read(const std::string& section, const std::string& key, double fallback) {
  if (open_.empty()) return fallback;
  return doc_.number(section, key).value_or(fallback);
}

void BrowserIniStorage::write(const std::string& section, const std::string& key, double value) {
  if (open_.empty()) return;
  if (doc_.set(section, key, value)) {
    unsaved_.set(section, key, value);
    cycle_changed_ = true;
  }
}

void BrowserIniStorage::close() {
  if (open_.empty()) return;
  std::string file = std::exchange(open_, {});
  // A cycle without changes stores nothing; values left from a failed save go out with the next
  // changed cycle of that file.
  if (!std::exchange(cycle_changed_, false)) return;
  std::string text = doc_.serialise();
  if (!unreadable_ && text == stored_text_) {
    unsaved_ = IniDocument();  // the values changed back to what the storage holds
    return;
  }
  if (unreadable_) {
    report(file + " in the browser's storage is too large to be a settings file, so it is not replaced");
  } else if (!web_storage_set(key_of(file).c_str(), text.c_str())) {
    report("cannot keep " + file + " in the browser's storage (it is full or switched off)");
  } else {
    unsaved_ = IniDocument();
    last_error_.clear();
  }
}

void BrowserIniStorage::report(const std::string& error) {
  // A failure repeated at each close is reported once, until a successful save clears last_error_
  // or a different error comes.
  if (error == last_error_) return;
  last_error_ = error;
  std::cerr << "prayer-app: " << error << "\n";
  if (report_) report_(error);
}

}  // namespace platform::web
