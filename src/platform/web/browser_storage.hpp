// The settings file in the browser's local storage: each file is one text,
// kept under "<prefix><file>", in the INI form of the window's app.ini.
//
// Reads see the stored values with this run's writes over them, even when
// keeping them failed. A cycle that changes no value leaves the storage
// alone. A cycle that changes one reads the stored text again, puts this
// run's writes over it and replaces the whole text in one step, so another
// tab's keys are kept and the text is never half written. A stored text too
// large to be a settings file is read as defaults and never replaced.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ini_file.hpp"
#include "platform/services.hpp"

namespace platform::web {

class BrowserIniStorage : public IniStorage {
 public:
  static constexpr const char* kPrefix = "prayer-app/";

  void open(const std::string& file) override;
  double read(const std::string& section, const std::string& key, double fallback) override;
  void write(const std::string& section, const std::string& key, double value) override;
  void close() override;

  // Called with one line (which file, why) when keeping a change fails, once
  // per failure until keeping succeeds again; the same line goes to
  // standard error. A failed change is tried again when a value changes.
  void on_write_error(std::function<void(const std::string&)> report) { report_ = std::move(report); }

 private:
  std::string key_of(const std::string& file) const { return kPrefix + file; }
  std::optional<std::string> stored(const std::string& file) const;
  void report(const std::string& error);

  std::string open_;   // the name of the open file; empty when none is open
  std::string known_;  // the file last opened
  bool cycle_changed_ = false;
  bool unreadable_ = false;  // the stored text is too large to be ours
  std::string stored_text_;  // the stored text as last read
  IniDocument doc_;          // what reads see
  IniDocument unsaved_;      // this run's writes the storage does not hold yet
  std::function<void(const std::string&)> report_;
  std::string last_error_;
};

}  // namespace platform::web
