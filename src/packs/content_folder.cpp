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
#include <fstream>
#include <sstream>
#include <stdexcept>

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

void sync_folder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fail("cannot open " + folder);
  int r = ::fsync(fd);
  ::close(fd);
  if (r != 0) fail("cannot write " + folder);
}

// Puts the folder `from` at `to` in one step. A pack already at `to` ends
// up at `from` (and goes with the staging folder); a file system that
// cannot exchange two names (or a C library without renameat2, the
// browser build's) has the old pack moved aside first.
void put_in_place(const std::string& from, const std::string& to, const std::string& aside) {
#ifdef RENAME_EXCHANGE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  if (errno == EEXIST && ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) return;
  if (errno != EINVAL && errno != ENOSYS && errno != EEXIST) fail("cannot put the pack in place at " + to);
#endif
  if (::rename(to.c_str(), aside.c_str()) != 0 && errno != ENOENT) fail("cannot move the old pack aside at " + to);
  if (::rename(from.c_str(), to.c_str()) != 0) fail("cannot put the pack in place at " + to);
}

bool starts_with_any(const std::string& name, std::initializer_list<const char*> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(), [&](const char* p) { return name.rfind(p, 0) == 0; });
}

std::string read_small_file(const fs::path& file, std::uint64_t max_bytes) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > max_bytes) return {};
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A pack as its folder holds it; throws Refusal when it is not whole.
InstalledPack read_installed(const fs::path& folder) {
  std::string text = read_small_file(folder / kManifestName, kMaxManifestBytes);
  if (text.empty()) throw Refusal(kManifestName, "missing or unreadable");
  InstalledPack pack{.manifest = parse_pack_manifest(text), .folder = folder.string()};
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

// The stamp is written aside and renamed over the old one, so a running app
// sees either the old or the new one, and a change of file every time.
void ContentFolder::write_stamp(const std::string& what) const {
  std::string temp = folder_ + "/" + kStampPrefix + "XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) fail("cannot write the stamp in " + folder_);
  std::string line = what + "\n";
  bool written = ::write(fd, line.data(), line.size()) == ssize_t(line.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written || ::rename(temp.c_str(), (folder_ + "/" + kStampName).c_str()) != 0) {
    ::unlink(temp.c_str());
    fail("cannot write the stamp in " + folder_);
  }
}

UnpackedPack ContentFolder::install(const Obtain& obtain, const Unpack& unpack) {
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
    put_in_place(unpacked, folder_ + "/" + pack.manifest.name, staging.path + "/old");
    write_stamp("installed " + pack.manifest.name + " " + pack.manifest.version);
    sync_folder(folder_);
    return pack;
  } catch (...) {
    // A content folder made for this install goes again; it is empty.
    if (made_here) fs::remove(folder_, ec);
    throw;
  }
}

void ContentFolder::remove(const std::string& name) {
  std::error_code ec;
  std::string pack = folder_ + "/" + name;
  if (!is_pack_name(name) || !fs::is_directory(pack, ec))
    throw std::runtime_error("no pack named '" + name + "' in " + folder_);
  FolderLock lock(folder_);
  clear_leftovers();
  OwnFolder removing(folder_, kRemovingPrefix);
  if (::rename(pack.c_str(), (removing.path + "/pack").c_str()) != 0) fail("cannot remove " + pack);
  write_stamp("removed " + name);
  sync_folder(folder_);
}

}  // namespace packs
