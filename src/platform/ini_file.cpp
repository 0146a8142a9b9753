#include "platform/ini_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "platform/file_descriptor.hpp"

namespace platform {
namespace {

constexpr int kLockWaitMs = 500;

// ------------------------------------------------------------ files

// The stamp of a file by name; nothing when it cannot be found.
std::optional<FileStamp> stamp_at(int dir, const std::string& name) {
  struct stat st {};
  if (::fstatat(dir, name.c_str(), &st, 0) != 0) return std::nullopt;
  return stamp_of(st);
}

// The lock every instance takes around saving a file and around removing
// its leftover temporary files: an exclusive flock on "<file>.lock". A save
// holds it for milliseconds; waiting is bounded, so an instance stopped in
// the middle of a save cannot freeze this one. A lock still held after
// `wait_ms` gives an invalid Fd and EWOULDBLOCK.
// The lock file is opened without blocking and must be a regular file: a
// named pipe planted in its place cannot stall the app (errno is then
// EINVAL).
Fd lock_file(int dir, const std::string& file, int wait_ms) {
  Fd lock(::openat(dir, (file + ".lock").c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600));
  if (!lock) return lock;
  struct stat st {};
  if (::fstat(lock.fd, &st) != 0) return Fd();
  if (!S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return Fd();
  }
  for (int waited = 0;;) {
    if (::flock(lock.fd, LOCK_EX | LOCK_NB) == 0) return lock;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK || waited++ >= wait_ms) return Fd();
    ::usleep(1000);
  }
}

// Temporary files are "<file>.tmp-<pid>-<random>"; "<file>.tmp" is the one
// fixed name that earlier versions used.
std::string temp_prefix(const std::string& file) { return file + ".tmp"; }

bool is_temp_of(std::string_view name, const std::string& file) {
  std::string prefix = temp_prefix(file);
  return name == prefix || (name.starts_with(prefix + "-") && name.size() > prefix.size() + 1);
}

std::string new_temp_name(const std::string& file) {
  thread_local std::mt19937_64 random{std::random_device{}()};
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(random()));
  return temp_prefix(file) + "-" + std::to_string(::getpid()) + "-" + hex;
}

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Writes `text` to a new temporary file (never following a link, never
// reusing a name), flushes it to the disk and renames it over `file`, then
// flushes the folder so the rename itself survives a power loss.
TextStore::Replaced replace_file(int dir, const std::string& file, std::string_view text) {
  std::string temp;
  Fd out;
  for (int attempt = 0; attempt < 100 && !out; ++attempt) {
    temp = new_temp_name(file);
    out = Fd(::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out && errno != EEXIST) break;
  }
  if (!out) return {.error = system_error("cannot create a temporary file")};
  struct stat st {};
  std::string error;
  if (!write_all(out.fd, text))
    error = system_error("cannot write " + temp);
  else if (::fsync(out.fd) != 0)
    error = system_error("cannot flush " + temp);
  else if (::fstat(out.fd, &st) != 0)
    error = system_error("cannot check " + temp);
  else if (::close(std::exchange(out.fd, -1)) != 0)
    error = system_error("cannot write " + temp);
  else if (::renameat(dir, temp.c_str(), dir, file.c_str()) != 0)
    error = system_error("cannot put the new file in place");
  if (!error.empty()) {
    ::unlinkat(dir, temp.c_str(), 0);
    return {.error = error};
  }
  ::fsync(dir);  // some file systems cannot flush a folder; the file is in place either way
  return {.stamp = stamp_of(st), .written = true};
}

// The names of leftover temporary files of `file` in the folder.
std::vector<std::string> leftovers(int dir, const std::string& file) {
  std::vector<std::string> out;
  int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* d = listing >= 0 ? ::fdopendir(listing) : nullptr;
  if (!d) {
    if (listing >= 0) ::close(listing);
    return out;
  }
  while (const dirent* e = ::readdir(d))
    if (is_temp_of(e->d_name, file)) out.emplace_back(e->d_name);
  ::closedir(d);
  return out;
}

// Removes the temporary files an instance killed while saving left behind.
// A live instance holds the lock for as long as its temporary file exists,
// so holding the lock here means every one found is a leftover. Returns
// false when another instance holds the lock now (try again later).
bool remove_leftovers(const std::string& folder, const std::string& file) {
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir || leftovers(dir.fd, file).empty()) return true;
  Fd lock = lock_file(dir.fd, file, 0);
  if (!lock) return errno != EWOULDBLOCK;  // a folder we cannot write has nothing we could remove
  for (const std::string& name : leftovers(dir.fd, file)) ::unlinkat(dir.fd, name.c_str(), 0);
  return true;
}

}  // namespace

bool FileStore::may_hold(const std::string& name) const {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::optional<FileStamp> FileStore::stamp(const std::string& name) const { return stamp_at(AT_FDCWD, where(name)); }

StoredText FileStore::read(const std::string& name) const {
  return read_file_text(where(name), IniDocument::kMaxBytes);
}

bool FileStore::tidy(const std::string& name) { return remove_leftovers(folder_, name); }

TextStore::Replaced FileStore::replace(const std::string& name, bool may_wait,
                                       const std::function<std::string(const StoredText&)>& merge) {
  Fd dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir) return {.error = system_error("cannot open the folder")};
  Fd lock = lock_file(dir.fd, name, may_wait ? kLockWaitMs : 0);
  if (!lock && errno == EWOULDBLOCK) return {.error = "another instance keeps " + name + ".lock locked", .busy = true};
  if (!lock && errno == EINVAL) return {.error = name + ".lock is not a regular file"};
  if (!lock) return {.error = system_error("cannot lock the file through " + name + ".lock")};

  StoredText now = read_file_text(name, IniDocument::kMaxBytes, dir.fd);
  std::string text = merge(now);
  if (!now.error.empty() || text == now.text) return {.stamp = now.stamp};
  if (now.exists && ::faccessat(dir.fd, name.c_str(), W_OK, AT_EACCESS) != 0)
    return {.error = system_error("the file is read-only")};
  return replace_file(dir.fd, name, text);
}

std::string FileIniStorage::read_file(const std::string& file) const {
  if (!files.may_hold(file)) return {};
  StoredText c = files.read(file);
  return c.error.empty() ? std::move(c.text) : std::string();
}

}  // namespace platform
