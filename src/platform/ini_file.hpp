// The settings files on the file system: each file of a folder is one
// text, read whole and replaced atomically.
#pragma once

#include <string>

#include "platform/ini_document.hpp"
#include "platform/stored_ini.hpp"

namespace platform {

// The texts of one folder. A text is replaced under a lock shared by every
// run on the folder (`<file>.lock`): its new version goes to a new
// temporary file of a unique name in the same folder, which is flushed and
// renamed over the old one, so the file is never torn. Temporary files
// that a killed run left behind are removed at the next start. Only plain
// file names are kept; a file that is not a regular one (a folder, a pipe)
// cannot be read, and a file is opened so that a pipe cannot stall the app.
class FileStore : public TextStore {
 public:
  explicit FileStore(std::string folder) : folder_(std::move(folder)) {}

  bool may_hold(const std::string& name) const override;
  std::string where(const std::string& name) const override { return folder_ + "/" + name; }
  std::optional<FileStamp> stamp(const std::string& name) const override;
  StoredText read(const std::string& name) const override;
  Replaced replace(const std::string& name, bool may_wait,
                   const std::function<std::string(const StoredText&)>& merge) override;
  bool tidy(const std::string& name) override;

  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

// The store comes before the cycle that uses it.
struct FilesOfAFolder {
  FileStore files;
};

// The settings cycle on a folder of the file system.
class FileIniStorage : private FilesOfAFolder, public StoredIni {
 public:
  explicit FileIniStorage(std::string folder, Clock clock = std::chrono::steady_clock::now)
      : FilesOfAFolder{FileStore(std::move(folder))}, StoredIni(files, std::move(clock)) {}

  const std::string& folder() const { return files.folder(); }
  // The named file as it is on disk now (empty when absent or unreadable).
  std::string read_file(const std::string& file) const;
};

}  // namespace platform
