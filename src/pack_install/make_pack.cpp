/*
 * Turns a folder into an archive by reading its files twice: the first pass checks, sizes and
 * hashes each one, the second copies it. Two passes are needed because pack.toml goes into the
 * archive first and already lists the hashes and sizes. `make_pack` drives both, taking the list
 * from `gather` through `hash_file` and then to a `PackWriter`, whose calls must end with
 * `finish`. Until `finish` has renamed it, the archive is only a part file, which goes away if
 * anything throws.
 */
#include "pack_install/make_pack.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "packs/sha256.hpp"
#include "platform/file_descriptor.hpp"

namespace packs {
namespace {

namespace fs = std::filesystem;
using platform::Fd;
using platform::system_error;

constexpr std::size_t kBlockBytes = 64 * 1024;
// Every entry's time: the same folder gives the same archive. 1980-01-01,
// the earliest a zip can hold.
constexpr time_t kEntryTime = 315532800;

enum class Form { tar_gz, tar_xz, zip };

// A file being written, removed unless it was kept.
struct PartFile {
  // Empty until the file has been opened, so that a failed open removes nothing.
  std::string path;
  bool kept = false;
  ~PartFile() {
    if (!path.empty() && !kept) ::unlink(path.c_str());
  }
};

// Goes by the end of the name alone, case included: `a.tar.gz` is taken, `a.tgz` and `a.ZIP` are
// refused. `make_pack` calls it before it reads anything.
Form form_of(const std::string& out) {
  if (out.ends_with(".tar.gz")) return Form::tar_gz;
  if (out.ends_with(".tar.xz")) return Form::tar_xz;
  if (out.ends_with(".zip")) return Form::zip;
  throw Refusal("", out + ": the pack's name must end in " + kPackForms);
}

// A file of the folder that goes into the pack.
struct PackEntry {
  EntryName name;
  std::string file;  // its path on disk
};

// The folder's files in name order, each checked by its name and kind as
// the installer checks an archive's entries.
void gather(const fs::path& root, const std::string& relative, const platform::ArtManifest& art,
            std::vector<PackEntry>& found) {
  // A directory gives its names in no fixed order, so they are collected and sorted first;
  // otherwise the same folder could give different archives.
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(root / relative, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  if (ec) throw Refusal(relative, "cannot read the folder (" + ec.message() + ")");
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string path = relative.empty() ? name : relative + "/" + name;
    std::string file = (root / path).string();
    struct stat st {};
    // lstat, not stat: a link must be seen as a link and not as what it points to.
    if (::lstat(file.c_str(), &st) != 0) throw Refusal(path, system_error("cannot be read"));
    if (S_ISLNK(st.st_mode)) throw Refusal(path, "a link; a pack holds only plain files");
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) throw Refusal(path, "a device or other special file");
    // Passes over the top folder's own manifest only, as `path` is the whole relative path;
    // `make_pack` has read it already and writes a new one.
    if (path == kManifestName) continue;
    EntryName entry = check_entry_name(path, art);
    // The name decides what an entry should be and the disk what it is; the two have to agree. A
    // folder is walked but not added to `found`.
    if (S_ISDIR(st.st_mode)) {
      if (entry.kind != EntryName::folder) throw Refusal(path, "a folder where the pack has a file");
      gather(root, path, art, found);
    } else {
      if (entry.kind == EntryName::folder) throw Refusal(path, "must be a folder");
      found.push_back({entry, file});
    }
  }
}

// The file's SHA-256 and size, and the head a picture's check reads.
PackFile hash_file(const PackEntry& e, std::string& head) {
  // O_NOFOLLOW holds to the lstat in `gather`: a file swapped for a link since then fails to open.
  Fd in{::open(e.file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
  if (in.fd < 0) throw Refusal(e.name.path, system_error("cannot be read"));
  Sha256 hash;
  PackFile out;
  std::unique_ptr<char[]> block(new char[kBlockBytes]);
  for (;;) {
    ssize_t n = ::read(in.fd, block.get(), kBlockBytes);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Refusal(e.name.path, system_error("cannot be read"));
    if (n == 0) break;
    out.size += std::uint64_t(n);
    if (out.size > kMaxEntryBytes)
      throw Refusal(e.name.path, "is larger than " + std::to_string(kMaxEntryBytes / 1'000'000) +
                                     " MB, the most a pack's file may be");
    std::string_view data(block.get(), std::size_t(n));
    if (head.size() < kPictureHeadBytes) head += data.substr(0, kPictureHeadBytes - head.size());
    hash.update(data.data(), data.size());
  }
  out.sha256 = hash.hex_digest();
  return out;
}

// Writes to a part file that takes the place of `out` in `finish`. Destroyed before that, it
// leaves an existing `out` as it was.
class PackWriter {
 public:
  PackWriter(const std::string& out, Form form) : out_(out), a_(archive_write_new(), archive_write_free) {
    if (!a_) throw Refusal("", "out of memory");
    bool set = form == Form::zip ? archive_write_set_format_zip(a_.get()) == ARCHIVE_OK &&
                                       archive_write_zip_set_compression_deflate(a_.get()) == ARCHIVE_OK
                                 : archive_write_set_format_pax_restricted(a_.get()) == ARCHIVE_OK;
    // The gzip header has a time of its own; a null value turns it off, or two runs on the same
    // folder could differ.
    if (form == Form::tar_gz)
      set = set && archive_write_add_filter_gzip(a_.get()) == ARCHIVE_OK &&
            archive_write_set_filter_option(a_.get(), "gzip", "timestamp", nullptr) == ARCHIVE_OK;
    if (form == Form::tar_xz) set = set && archive_write_add_filter_xz(a_.get()) == ARCHIVE_OK;
    if (!set) fail();
    // Written beside the pack and renamed over it, so that `out` is never
    // half a pack.
    std::string part = out_ + ".part";
    fd_.fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_.fd < 0) throw Refusal("", system_error("cannot write " + out_));
    part_.path = part;
    if (archive_write_open_fd(a_.get(), fd_.fd) != ARCHIVE_OK) fail();
  }

  void add(const std::string& path, std::string_view data) {
    header(path, data.size());
    if (!data.empty() && archive_write_data(a_.get(), data.data(), data.size()) < 0) fail();
  }

  // `size` comes from the first pass and goes into the header before any data. A file that has
  // grown since then passes it, and one that has shrunk stops short of it: with 1000 bytes hashed,
  // 1200 or 800 now both end in the refusal below.
  void add_file(const PackEntry& e, std::uint64_t size) {
    Fd in{::open(e.file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
    if (in.fd < 0) throw Refusal(e.name.path, system_error("cannot be read"));
    header(e.name.path, size);
    std::unique_ptr<char[]> block(new char[kBlockBytes]);
    std::uint64_t written = 0;
    for (;;) {
      ssize_t n = ::read(in.fd, block.get(), kBlockBytes);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw Refusal(e.name.path, system_error("cannot be read"));
      if (n == 0) break;
      written += std::uint64_t(n);
      if (written > size || archive_write_data(a_.get(), block.get(), std::size_t(n)) < 0) break;
    }
    if (written != size) throw Refusal(e.name.path, "changed while the pack was made");
  }

  void finish() {
    // Closing the archive writes its end, so it comes before the fsync; the rename waits until the
    // bytes are on the disk.
    if (archive_write_close(a_.get()) != ARCHIVE_OK) fail();
    // The exchange leaves -1 in `fd_`, so that it no longer holds a number that close has given
    // back. After a failed fsync it still holds the open file.
    if (::fsync(fd_.fd) != 0 || ::close(std::exchange(fd_.fd, -1)) != 0)
      throw Refusal("", system_error("cannot write " + out_));
    if (::rename(part_.path.c_str(), out_.c_str()) != 0) throw Refusal("", system_error("cannot write " + out_));
    part_.kept = true;
  }

 private:
  // Mode and time are fixed and no owner is set, so an entry depends on its path, size and data
  // alone. A warning from libarchive counts as a failure too, since anything but ARCHIVE_OK goes
  // to `fail`.
  void header(const std::string& path, std::uint64_t size) {
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> e(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname(e.get(), path.c_str());
    archive_entry_set_filetype(e.get(), AE_IFREG);
    archive_entry_set_perm(e.get(), 0644);
    archive_entry_set_size(e.get(), la_int64_t(size));
    archive_entry_set_mtime(e.get(), kEntryTime, 0);
    if (archive_write_header(a_.get(), e.get()) != ARCHIVE_OK) fail();
  }

  [[noreturn]] void fail() {
    const char* why = archive_error_string(a_.get());
    throw Refusal("", "cannot write " + out_ + " (" + (why ? why : "unknown error") + ")");
  }

  std::string out_;
  PartFile part_;
  Fd fd_;
  // Freed first: an archive not closed yet still writes to the file.
  std::unique_ptr<archive, decltype(&archive_write_free)> a_;
};

std::string read_manifest(const fs::path& folder) {
  std::string path = (folder / kManifestName).string();
  Fd in{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
  if (in.fd < 0) throw Refusal(kManifestName, system_error("cannot be read"));
  std::string text;
  char block[4096];
  for (ssize_t n; (n = ::read(in.fd, block, sizeof block)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Refusal(kManifestName, system_error("cannot be read"));
    text.append(block, std::size_t(n));
    if (text.size() > kMaxManifestBytes)
      throw Refusal(kManifestName, "is larger than " + std::to_string(kMaxManifestBytes) + " bytes");
  }
  return text;
}

}  // namespace

UnpackedPack make_pack(const std::string& folder, const std::string& out, const platform::ArtManifest& art) {
  Form form = form_of(out);
  struct stat st {};
  // stat follows links: `folder` itself may be a link, though nothing below it may be.
  if (::stat(folder.c_str(), &st) != 0) throw Refusal("", system_error("cannot read " + folder));
  if (!S_ISDIR(st.st_mode)) throw Refusal("", folder + " is not a folder");
  UnpackedPack pack{parse_pack_header(read_manifest(folder))};

  std::vector<PackEntry> found;
  gather(folder, "", art, found);
  if (found.empty()) throw Refusal("", "the folder holds no sounds and no pictures");
  // The extra one is pack.toml, which `gather` leaves out but the installer counts. No folder
  // entries are written, so nothing else adds to the count.
  if (found.size() + 1 > kMaxEntries) throw Refusal("", "more than " + std::to_string(kMaxEntries) + " files");
  PackTally tally;
  std::uint64_t total = 0;
  for (const PackEntry& e : found) {
    std::string head;
    PackFile file = hash_file(e, head);
    if (e.name.kind == EntryName::picture) check_picture(e.name, head);
    if (e.name.kind == EntryName::sound) check_sound(e.name, e.file);
    tally.add(e.name);
    total += file.size;
    if (total > kMaxPackBytes)
      throw Refusal(e.name.path, "takes the pack past " + std::to_string(kMaxPackBytes / 1'000'000) + " MB");
    pack.manifest.files[e.name.path] = file;
  }
  pack.sounds = tally.sounds();
  pack.pictures = tally.pictures();

  // Opened only now, with every file checked, so that a refused folder leaves no part file.
  PackWriter writer(out, form);
  writer.add(kManifestName, pack_manifest_text(pack.manifest));
  for (const PackEntry& e : found) writer.add_file(e, pack.manifest.files[e.name.path].size);
  writer.finish();
  return pack;
}

}  // namespace packs
