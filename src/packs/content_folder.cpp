#include "packs/content_folder.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/file_text.hpp"

namespace packs {
namespace {

namespace fs = std::filesystem;

// Folders and files of the content folder's own start with one of these;
// a pack's name never starts with a dot.
constexpr const char* kStagingPrefix = ".staging-";
constexpr const char* kRemovingPrefix = ".old-";
constexpr const char* kStampPrefix = ".stamp-";

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + " (" + std::strerror(errno) + ")"); }

// An exclusive lock on the content folder for one install or removal; a
// second one at the same time is refused rather than made to wait.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) fail("cannot open the content folder " + folder);
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd_);
      throw std::runtime_error("another install or removal is under way in " + folder);
    }
  }
  ~FolderLock() { ::close(fd_); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

// A fresh folder of the content folder's own, removed with all it holds
// when the object goes.
class OwnFolder {
 public:
  OwnFolder(const std::string& folder, const char* prefix) : path(folder + "/" + prefix + "XXXXXX") {
    if (!::mkdtemp(path.data())) fail("cannot make a folder in " + folder);
  }
  ~OwnFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  OwnFolder(const OwnFolder&) = delete;
  OwnFolder& operator=(const OwnFolder&) = delete;

  std::string path;
};

// Puts the folder `from` at `to` in one step, and can take the step back.
// A pack already at `to` ends up at `from` (and goes with the staging
// folder); a file system that cannot exchange two names (or a C library
// without renameat2, the browser build's) has the old pack moved aside
// first.
class Placement {
 public:
  Placement(std::string from, std::string to, std::string aside)
      : from_(std::move(from)), to_(std::move(to)), aside_(std::move(aside)) {
#ifdef RENAME_EXCHANGE
    if (::renameat2(AT_FDCWD, from_.c_str(), AT_FDCWD, to_.c_str(), RENAME_NOREPLACE) == 0) return;
    if (errno == EEXIST && ::renameat2(AT_FDCWD, from_.c_str(), AT_FDCWD, to_.c_str(), RENAME_EXCHANGE) == 0) {
      exchanged_ = true;
      return;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EEXIST) fail("cannot put the pack in place at " + to_);
#endif
    moved_aside_ = ::rename(to_.c_str(), aside_.c_str()) == 0;
    if (!moved_aside_ && errno != ENOENT) fail("cannot move the old pack aside at " + to_);
    if (::rename(from_.c_str(), to_.c_str()) != 0) {
      if (moved_aside_) ::rename(aside_.c_str(), to_.c_str());
      fail("cannot put the pack in place at " + to_);
    }
  }

  // Puts everything back where it was.
  void undo() const {
#ifdef RENAME_EXCHANGE
    if (exchanged_) {
      ::renameat2(AT_FDCWD, from_.c_str(), AT_FDCWD, to_.c_str(), RENAME_EXCHANGE);
      return;
    }
#endif
    ::rename(to_.c_str(), from_.c_str());
    if (moved_aside_) ::rename(aside_.c_str(), to_.c_str());
  }

 private:
  std::string from_, to_, aside_;
  bool exchanged_ = false, moved_aside_ = false;
};

// The stamp's next version, written aside before the change it stamps, so
// that putting it in place (a rename over the old one, which needs no room)
// is the change's last step. A running app sees the old stamp or the new
// one, and a change of file every time.
class NextStamp {
 public:
  NextStamp(const std::string& folder, const std::string& what)
      : temp_(folder + "/" + kStampPrefix + "XXXXXX"), stamp_(folder + "/" + kStampName) {
    int fd = ::mkstemp(temp_.data());
    if (fd < 0) {
      temp_.clear();
      fail("cannot write the stamp in " + folder);
    }
    std::string line = what + "\n";
    bool written = ::write(fd, line.data(), line.size()) == ssize_t(line.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) fail("cannot write the stamp in " + folder);
  }
  ~NextStamp() {
    if (!temp_.empty()) ::unlink(temp_.c_str());
  }
  NextStamp(const NextStamp&) = delete;
  NextStamp& operator=(const NextStamp&) = delete;

  // False, with errno, when it cannot take the old stamp's place.
  bool put_in_place() {
    if (::rename(temp_.c_str(), stamp_.c_str()) != 0) return false;
    temp_.clear();
    return true;
  }

 private:
  std::string temp_, stamp_;
};

// A change of the content folder and its stamp: the change is taken back
// when the stamp cannot follow, so that an install or removal that says it
// failed has changed nothing.
template <class Change>
void change_and_stamp(const std::string& folder, const std::string& what, Change change) {
  NextStamp stamp(folder, what);
  auto undo = change();
  if (!stamp.put_in_place()) {
    int why = errno;
    undo();
    errno = why;
    fail("cannot write the stamp in " + folder);
  }
  // Some file systems cannot flush a folder; the change is in place either way.
  if (int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

bool starts_with_any(const std::string& name, std::initializer_list<const char*> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(), [&](const char* p) { return name.rfind(p, 0) == 0; });
}

// A pack as its folder holds it; throws Refusal when it is not whole.
InstalledPack read_installed(const fs::path& folder) {
  platform::StoredText file = platform::read_file_text((folder / kManifestName).string(), kMaxManifestBytes);
  if (!file.exists) throw Refusal(kManifestName, "missing");
  if (!file.error.empty()) throw Refusal(kManifestName, file.error);
  InstalledPack pack{.manifest = parse_pack_manifest(file.text), .folder = folder.string()};
  if (pack.manifest.name != folder.filename().string())
    throw Refusal(kManifestName, "names the pack " + pack.manifest.name);
  for (const auto& [path, file] : pack.manifest.files) {
    if (path.rfind("art/", 0) == 0) ++pack.pictures;
    if (path.rfind("sounds/", 0) != 0) continue;
    std::string sound = fs::path(path).stem().string();
    if (std::find(pack.sounds.begin(), pack.sounds.end(), sound) == pack.sounds.end()) pack.sounds.push_back(sound);
  }
  return pack;
}

}  // namespace

std::string content_folder_of(const std::string& data_dir) { return (fs::path(data_dir) / "content").string(); }

std::vector<InstalledPack> installed_packs(const std::string& content_folder, std::vector<std::string>* problems) {
  std::vector<fs::path> folders;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(content_folder, ec)) {
    std::string name = e.path().filename().string();
    if (!name.starts_with('.') && e.is_directory(ec)) folders.push_back(e.path());
  }
  std::sort(folders.begin(), folders.end());
  std::vector<InstalledPack> packs;
  for (const fs::path& folder : folders) {
    try {
      packs.push_back(read_installed(folder));
    } catch (const Refusal& r) {
      if (problems) problems->push_back(folder.string() + ": " + r.what());
    }
  }
  return packs;
}

StampWatch::StampWatch(const std::string& content_folder) : stamp_(content_folder + "/" + kStampName), seen_(look()) {}

StampWatch::Seen StampWatch::look() const {
  struct stat st {};
  if (::stat(stamp_.c_str(), &st) != 0) return {};
  return {true, st.st_dev, st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

bool StampWatch::changed() {
  Seen now = look();
  if (now == seen_) return false;
  seen_ = now;
  return true;
}

void ContentFolder::clear_leftovers() const {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder_, ec)) {
    std::string name = e.path().filename().string();
    if (starts_with_any(name, {kStagingPrefix, kRemovingPrefix, kStampPrefix})) fs::remove_all(e.path(), ec);
  }
}

namespace {

// Packs are written only into a folder of the data folder's own: a link in
// its place would have them written wherever it points.
void refuse_a_link(const std::string& folder) {
  std::error_code ec;
  if (fs::is_symlink(folder, ec))
    throw std::runtime_error("the content folder " + folder +
                             " is a symbolic link; packs go only into a folder of the data folder's own");
}

}  // namespace

UnpackedPack ContentFolder::install(const Obtain& obtain, const Unpack& unpack) {
  refuse_a_link(folder_);
  std::error_code ec;
  bool made_here = !fs::exists(folder_, ec);
  fs::create_directories(folder_, ec);
  if (ec) throw std::runtime_error("cannot make the content folder " + folder_ + " (" + ec.message() + ")");
  try {
    FolderLock lock(folder_);
    clear_leftovers();
    OwnFolder staging(folder_, kStagingPrefix);
    std::string archive = obtain(staging.path);
    std::string unpacked = staging.path + "/pack";
    if (::mkdir(unpacked.c_str(), 0755) != 0) fail("cannot make a folder in " + staging.path);
    UnpackedPack pack = unpack(archive, unpacked);
    change_and_stamp(folder_, "installed " + pack.manifest.name + " " + pack.manifest.version, [&] {
      return [placed = Placement(unpacked, folder_ + "/" + pack.manifest.name, staging.path + "/old")] {
        placed.undo();
      };
    });
    return pack;
  } catch (...) {
    // A content folder made for this install goes again; it is empty.
    if (made_here) fs::remove(folder_, ec);
    throw;
  }
}

void ContentFolder::remove(const std::string& name) {
  refuse_a_link(folder_);
  std::error_code ec;
  std::string pack = folder_ + "/" + name;
  if (!is_pack_name(name) || !fs::is_directory(pack, ec))
    throw std::runtime_error("no pack named '" + name + "' in " + folder_);
  FolderLock lock(folder_);
  clear_leftovers();
  OwnFolder removing(folder_, kRemovingPrefix);
  std::string gone = removing.path + "/pack";
  change_and_stamp(folder_, "removed " + name, [&] {
    if (::rename(pack.c_str(), gone.c_str()) != 0) fail("cannot remove " + pack);
    return [&] { ::rename(gone.c_str(), pack.c_str()); };
  });
}

}  // namespace packs
