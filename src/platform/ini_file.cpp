#include "platform/ini_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <random>

#include "platform/decimal.hpp"

namespace platform {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A line with control characters (other than tabs) is not text: skip it.
bool is_text(std::string_view line) {
  for (unsigned char c : line)
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
  return true;
}

std::optional<double> parse_number(std::string_view v) {
  v = trim(v);
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = trim(v.substr(1, v.size() - 2));
  if (v.empty()) return std::nullopt;
  if (v.front() == '+') v.remove_prefix(1);
  return parse_decimal(v);
}

// A slot of IniDocument's name index: the high half of the name's hash, then
// its position + 1, so that 0 marks an empty slot.
using Slot = unsigned long long;
constexpr Slot kEmptySlot = 0;
unsigned long long hash_of(std::string_view name) { return std::hash<std::string_view>{}(name); }
Slot slot_for(unsigned long long hash, size_t position) { return (hash >> 32 << 32) | (position + 1); }
size_t position_in(Slot slot) { return static_cast<size_t>(slot & 0xFFFFFFFFu) - 1; }
bool same_hash(Slot slot, unsigned long long hash) { return slot >> 32 == hash >> 32; }

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kLockWaitMs = 500;

// ------------------------------------------------------------ files

// A file descriptor, closed when it goes (which also releases a lock on it).
struct Fd {
  int fd = -1;
  explicit Fd(int f = -1) : fd(f) {}
  Fd(Fd&& o) noexcept : fd(std::exchange(o.fd, -1)) {}
  Fd& operator=(Fd&& o) noexcept {
    std::swap(fd, o.fd);
    return *this;
  }
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  explicit operator bool() const { return fd >= 0; }
};

// "what: reason" for the error in errno.
std::string system_error(const std::string& what) { return what + " (" + std::strerror(errno) + ")"; }

FileStamp stamp_of(const struct stat& st) {
  return {static_cast<unsigned long long>(st.st_ino), static_cast<unsigned long long>(st.st_size),
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// The stamp of a file by name; nothing when it cannot be found.
std::optional<FileStamp> stamp_at(int dir, const std::string& name) {
  struct stat st {};
  if (::fstatat(dir, name.c_str(), &st, 0) != 0) return std::nullopt;
  return stamp_of(st);
}

// A file read whole, or why it could not be.
struct Contents {
  bool exists = false;
  std::optional<FileStamp> stamp;  // of the version that was read
  std::string text;
  std::string error;  // why it could not be read whole ("it is a folder"); empty when read or absent
};

Contents read_whole(int dir, const std::string& name) {
  Contents c;
  // Non-blocking, so a named pipe in its place cannot stall the app.
  Fd in(::openat(dir, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!in) {
    c.exists = errno != ENOENT;
    if (c.exists) c.error = system_error("it cannot be read");
    return c;
  }
  c.exists = true;
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) {
    c.error = system_error("it cannot be read");
    return c;
  }
  c.stamp = stamp_of(st);
  if (!S_ISREG(st.st_mode)) {
    c.error = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
    return c;
  }
  if (static_cast<unsigned long long>(st.st_size) > IniDocument::kMaxBytes) {
    c.error = "it is larger than " + std::to_string(IniDocument::kMaxBytes >> 20) + " MiB";
    return c;
  }
  c.text.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  for (;;) {
    if (got == c.text.size()) {  // it may have grown since fstat
      if (c.text.size() > IniDocument::kMaxBytes) {
        c.error = "it is larger than " + std::to_string(IniDocument::kMaxBytes >> 20) + " MiB";
        c.text.clear();
        return c;
      }
      c.text.resize(c.text.size() + 4096);
    }
    ssize_t n = ::read(in.fd, c.text.data() + got, c.text.size() - got);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      c.error = system_error("it cannot be read");
      c.text.clear();
      return c;
    }
    got += static_cast<size_t>(n);
  }
  c.text.resize(got);
  return c;
}

// The lock every instance takes around saving a file and around removing
// its leftover temporary files: an exclusive flock on "<file>.lock". A save
// holds it for milliseconds; waiting is bounded, so an instance stopped in
// the middle of a save cannot freeze this one. A lock still held after
// `wait_ms` gives an invalid Fd and EWOULDBLOCK.
Fd lock_file(int dir, const std::string& file, int wait_ms) {
  Fd lock(::openat(dir, (file + ".lock").c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!lock) return lock;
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

struct Replaced {
  FileStamp stamp;    // of the file now in place
  std::string error;  // empty on success
};

// Writes `text` to a new temporary file (never following a link, never
// reusing a name), flushes it to the disk and renames it over `file`, then
// flushes the folder so the rename itself survives a power loss.
Replaced replace_file(int dir, const std::string& file, std::string_view text) {
  std::string temp;
  Fd out;
  for (int attempt = 0; attempt < 100 && !out; ++attempt) {
    temp = new_temp_name(file);
    out = Fd(::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out && errno != EEXIST) break;
  }
  if (!out) return {{}, system_error("cannot create a temporary file")};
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
    return {{}, error};
  }
  ::fsync(dir);  // some file systems cannot flush a folder; the file is in place either way
  return {stamp_of(st), {}};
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

std::string format_number(double value) {
  if (!std::isfinite(value)) value = 0;
  std::string text = shortest_decimal(value);
  return text.empty() ? "0" : text;
}

IniDocument IniDocument::parse(std::string_view text) {
  IniDocument doc;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  size_t current = kNone;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = trim(text.substr(pos, nl - pos));
    pos = nl + 1;
    if (line.empty() || line.front() == ';' || line.front() == '#' || !is_text(line)) continue;
    if (line.front() == '[') {
      size_t close = line.find(']');
      std::string_view name = close == std::string_view::npos ? std::string_view() : trim(line.substr(1, close - 1));
      // Keys under a broken header belong nowhere.
      current = name.empty() ? kNone : doc.section_at(name);
      continue;
    }
    size_t eq = line.find('=');
    if (current == kNone || eq == std::string_view::npos) continue;
    std::string_view key = trim(line.substr(0, eq));
    if (!key.empty()) doc.put(current, key, trim(line.substr(eq + 1)));
  }
  return doc;
}

std::string IniDocument::serialise() const {
  std::string out;
  for (const Section& s : sections_) {
    if (!out.empty()) out += '\n';
    out.append("[").append(s.name).append("]\n");
    for (auto& [k, v] : s.keys) out.append(k).append("=").append(v).append("\n");
  }
  return out;
}

template <class NameAt>
size_t IniDocument::NameIndex::find(std::string_view name, NameAt name_at) const {
  if (slots_.empty()) return kNone;
  unsigned long long hash = hash_of(name);
  for (size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
    Slot slot = slots_[i];
    if (slot == kEmptySlot) return kNone;
    if (same_hash(slot, hash) && name_at(position_in(slot)) == name) return position_in(slot);
  }
}

template <class NameAt>
void IniDocument::NameIndex::add(std::string_view name, size_t position, NameAt name_at) {
  // At most half full, so a look-up rarely probes more than a slot or two.
  if ((count_ + 1) * 2 > slots_.size()) {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max<size_t>(16, slots_.size() * 2)));
    for (Slot slot : old)
      if (slot != kEmptySlot) place(hash_of(name_at(position_in(slot))), position_in(slot));
  }
  place(hash_of(name), position);
  ++count_;
}

void IniDocument::NameIndex::place(unsigned long long hash, size_t position) {
  size_t i = hash & (slots_.size() - 1);
  while (slots_[i] != kEmptySlot) i = (i + 1) & (slots_.size() - 1);
  slots_[i] = slot_for(hash, position);
}

size_t IniDocument::section_at(std::string_view name) {
  auto name_at = [this](size_t i) -> std::string_view { return sections_[i].name; };
  if (size_t at = section_index_.find(name, name_at); at != kNone) return at;
  sections_.push_back(Section{std::string(name), {}});
  key_index_.emplace_back();
  section_index_.add(name, sections_.size() - 1, name_at);
  return sections_.size() - 1;
}

const IniDocument::Section* IniDocument::find(std::string_view name) const {
  size_t at = section_index_.find(name, [this](size_t i) -> std::string_view { return sections_[i].name; });
  return at == kNone ? nullptr : &sections_[at];
}

bool IniDocument::put(size_t section, std::string_view key, std::string_view value) {
  auto& keys = sections_[section].keys;
  auto key_at = [&keys](size_t i) -> std::string_view { return keys[i].first; };
  NameIndex& index = key_index_[section];
  if (size_t at = index.find(key, key_at); at != kNone) {
    std::string& old = keys[at].second;
    if (old == value) return false;
    old = value;
    return true;
  }
  keys.emplace_back(std::string(key), std::string(value));
  index.add(key, keys.size() - 1, key_at);
  return true;
}

const std::string* IniDocument::text(std::string_view section, std::string_view key) const {
  const Section* s = find(section);
  if (!s) return nullptr;
  size_t at =
      key_index_[s - sections_.data()].find(key, [s](size_t i) -> std::string_view { return s->keys[i].first; });
  return at == kNone ? nullptr : &s->keys[at].second;
}

std::optional<double> IniDocument::number(std::string_view section, std::string_view key) const {
  const std::string* v = text(section, key);
  return v ? parse_number(*v) : std::nullopt;
}

bool IniDocument::set(std::string_view section, std::string_view key, double value) {
  return put(section_at(section), key, format_number(value));
}

void IniDocument::apply(const IniDocument& changes) {
  for (const Section& s : changes.sections_) {
    size_t here = section_at(s.name);
    for (auto& [k, v] : s.keys) put(here, k, v);
  }
}

// ------------------------------------------------------------ storage

FileIniStorage::FileIniStorage(std::string folder, Clock clock)
    : folder_(std::move(folder)), clock_(std::move(clock)) {}

bool FileIniStorage::save_is_due() const { return !last_save_ || clock_() - *last_save_ >= interval_; }

bool FileIniStorage::safe_name(const std::string& file) const {
  return !file.empty() && file != "." && file != ".." && file.find('/') == std::string::npos &&
         file.find('\0') == std::string::npos;
}

std::string FileIniStorage::read_file(const std::string& file) const {
  if (!safe_name(file)) return {};
  Contents c = read_whole(AT_FDCWD, path_of(file));
  return c.error.empty() ? std::move(c.text) : std::string();
}

void FileIniStorage::open(const std::string& file) {
  close();
  if (!safe_name(file)) return;
  open_ = file;
  if (std::find(swept_.begin(), swept_.end(), file) == swept_.end() && remove_leftovers(folder_, file))
    swept_.push_back(file);
  refresh(file);
}

// Reads the file again when it is not the version this storage last saw.
void FileIniStorage::refresh(const std::string& file) {
  // The path of the file in use is kept, so a cycle on it makes no string.
  if (file != known_) known_path_ = path_of(file);
  const std::string& path = known_path_;
  std::optional<FileStamp> now = stamp_at(AT_FDCWD, path);
  if (file == known_ && now == stamp_) return;
  if (file != known_ && held_) save_changes(known_);
  if (file != known_) unsaved_ = {};  // writes to another file do not carry over
  Contents c = read_whole(AT_FDCWD, path);
  known_ = file;
  stamp_ = c.stamp ? c.stamp : now;
  disk_text_ = std::move(c.text);
  unreadable_ = c.error.empty() ? std::nullopt : std::optional(c.error);
  doc_ = IniDocument::parse(disk_text_);
  doc_.apply(unsaved_);
}

double FileIniStorage::read(const std::string& section, const std::string& key, double fallback) {
  if (open_.empty()) return fallback;
  return doc_.number(section, key).value_or(fallback);
}

void FileIniStorage::write(const std::string& section, const std::string& key, double value) {
  if (open_.empty()) return;
  if (doc_.set(section, key, value)) {
    unsaved_.set(section, key, value);
    cycle_changed_ = true;
  }
}

void FileIniStorage::close() {
  if (open_.empty()) return;
  std::string file = std::exchange(open_, {});
  if (!std::exchange(cycle_changed_, false)) return;
  if (!save_is_due()) {
    held_ = true;
    return;
  }
  save_changes(file);
}

void FileIniStorage::save_due() {
  if (held_ && open_.empty() && save_is_due()) save_changes(known_);
}

void FileIniStorage::flush() {
  if (held_ && open_.empty()) save_changes(known_);
}

void FileIniStorage::save_changes(const std::string& file) {
  held_ = false;
  last_save_ = clock_();
  if (!unreadable_ && doc_.serialise() == disk_text_) {
    unsaved_ = {};  // the values changed back to what the disk holds
    return;
  }
  if (auto error = save(file))
    report("cannot save the settings to " + path_of(file) + ": " + *error);
  else
    last_error_.clear();
}

// Puts this run's unsaved writes over the file as it is now, under the lock.
std::optional<std::string> FileIniStorage::save(const std::string& file) {
  if (unreadable_) return *unreadable_ + ", so it is not replaced";
  Fd dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir) return system_error("cannot open the folder");
  Fd lock = lock_file(dir.fd, file, kLockWaitMs);
  if (!lock && errno == EWOULDBLOCK) return "another instance keeps " + file + ".lock locked";
  if (!lock) return system_error("cannot lock the file through " + file + ".lock");

  Contents now = read_whole(dir.fd, file);
  if (!now.error.empty()) return now.error + ", so it is not replaced";
  if (now.stamp != stamp_ || now.text != disk_text_) {
    // Another instance or an editor changed it since it was read.
    doc_ = IniDocument::parse(now.text);
    doc_.apply(unsaved_);
    stamp_ = now.stamp;
    disk_text_ = std::move(now.text);
  }
  std::string text = doc_.serialise();
  if (text != disk_text_) {
    if (now.exists && ::faccessat(dir.fd, file.c_str(), W_OK, AT_EACCESS) != 0)
      return system_error("the file is read-only");
    Replaced replaced = replace_file(dir.fd, file, text);
    if (!replaced.error.empty()) return replaced.error;
    stamp_ = replaced.stamp;
    disk_text_ = std::move(text);
    ++disk_writes_;
  }
  unsaved_ = {};
  return std::nullopt;
}

void FileIniStorage::report(const std::string& error) {
  if (error == last_error_) return;
  last_error_ = error;
  std::cerr << "prayer-app: " << error << "\n";
  if (report_) report_(error);
}

}  // namespace platform
