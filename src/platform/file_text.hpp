// Reading the app's files of outside text (the settings file, the
// configuration, the art manifest, the layouts, a pack's pack.toml): only a
// regular file is read, and it is opened so that a named pipe or a device
// in its place cannot stall the app for good; a file past its bound is not
// read.
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// What identifies one version of a file: a replaced file has a new inode,
// an edited one a new size or modification time.
struct FileStamp {
  unsigned long long inode = 0, size = 0;
  long long mtime_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

// A text as read, or why it could not be read whole.
struct StoredText {
  bool exists = false;
  std::optional<FileStamp> stamp;  // of the version read; nothing where the store has none
  std::string text;
  std::string error;  // why it could not be read whole ("it is a folder"); empty when read or absent
};

// The file `name` (a path, or a name in the folder `dir` is open on) read
// whole. An absent file has no error; another that cannot be read whole
// says why: "it cannot be read (reason)", "it is a folder", "it is not a
// regular file", "it is larger than N MiB".
StoredText read_file_text(const std::string& name, std::size_t max_bytes, int dir = AT_FDCWD);

// "N MiB" for whole mebibytes, else "N bytes".
std::string size_text(std::size_t bytes);

}  // namespace platform
