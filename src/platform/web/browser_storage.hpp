// The settings files in the browser's local storage: each file is one text,
// kept under "<prefix><file>", in the INI form of the window's app.ini, and
// replaced whole in one step. Local storage has no stamps: a file's text is
// read at every open.
#pragma once

#include <string>

#include "platform/stored_ini.hpp"

namespace platform::web {

class LocalStore : public TextStore {
 public:
  static constexpr const char* kPrefix = "prayer-app/";

  bool may_hold(const std::string& name) const override { return !name.empty(); }
  std::string where(const std::string& name) const override { return name + " in the browser's storage"; }
  std::optional<FileStamp> stamp(const std::string&) const override { return std::nullopt; }
  StoredText read(const std::string& name) const override;
  Replaced replace(const std::string& name, bool may_wait,
                   const std::function<std::string(const StoredText&)>& merge) override;
};

// The store comes before the cycle that uses it.
struct LocalStoreOfThePage {
  LocalStore store;
};

// The settings cycle on the browser's local storage.
class BrowserIniStorage : private LocalStoreOfThePage, public StoredIni {
 public:
  BrowserIniStorage() : StoredIni(store) {}
};

}  // namespace platform::web
