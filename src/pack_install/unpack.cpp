/*
 * Reads the archive once, from front to back, and checks it in two stages. `unpack_pack` opens it
 * and hands it to an `Unpacker`, which checks each entry's name, kind and size, writes it out and
 * notes its hash. Only after the last entry are those notes held against pack.toml, so the
 * manifest may stand anywhere in the archive. The `Unpacker` carries its counts and notes from
 * entry to entry, and so serves one archive.
 */
#include "pack_install/unpack.hpp"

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
#include <set>

#include "packs/sha256.hpp"
#include "platform/file_descriptor.hpp"

namespace packs {
namespace {

namespace fs = std::filesystem;
using platform::Fd;

constexpr std::size_t kBlockBytes = 64 * 1024;

using ArchivePtr = std::unique_ptr<archive, decltype(&archive_read_free)>;

std::string archive_error(archive* a) {
  const char* e = archive_error_string(a);
  return e ? e : "unknown error";
}

std::string mb(std::uint64_t bytes) { return std::to_string(bytes / 1'000'000) + " MB"; }

// Only the forms a pack comes in: a tar archive compressed with gzip or xz,
// or a zip archive.
void check_archive_form(archive* a) {
  // The mask drops the variant, so that ustar, pax and GNU tar all count as tar. libarchive counts
  // the plain file as a filter too: a .tar.gz has 2, with gzip at 0, and a zip has 1. A bare tar
  // (1) or one compressed twice (3) is refused.
  int format = archive_format(a) & ARCHIVE_FORMAT_BASE_MASK;
  int filters = archive_filter_count(a);
  int outer = archive_filter_code(a, 0);
  bool tar =
      format == ARCHIVE_FORMAT_TAR && filters == 2 && (outer == ARCHIVE_FILTER_GZIP || outer == ARCHIVE_FILTER_XZ);
  bool zip = format == ARCHIVE_FORMAT_ZIP && filters == 1;
  if (!tar && !zip) throw Refusal("", "not a .tar.gz, .tar.xz or .zip archive");
}

// Whether the file starts as a gzip or xz stream or a zip archive does:
// when it cannot be read as a pack, it is damaged or cut short, not another
// kind of file.
bool starts_as_an_archive(const std::string& path) {
  unsigned char head[6] = {};
  Fd in{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0 || ::read(in.fd, head, sizeof head) != ssize_t(sizeof head)) return false;
  auto is = [&](std::string_view magic) { return std::memcmp(head, magic.data(), magic.size()) == 0; };
  // The xz mark ends in a zero byte, so its length is given; its literal is split because the 7
  // would otherwise be read as part of the \xfd escape. The second PK mark is how a zip with no
  // entries starts.
  return is("\x1f\x8b") || is(std::string_view("\xfd" "7zXZ\0", 6)) || is("PK\x03\x04") || is("PK\x05\x06");
}

// Why an entry of this kind cannot be in a pack at all, if it cannot.
const char* forbidden_kind(archive_entry* e) {
  // Asked before the type, since a hard link can carry the type of a plain file.
  if (archive_entry_hardlink(e)) return "a hard link";
  switch (archive_entry_filetype(e)) {
    case AE_IFREG:
    case AE_IFDIR:
      return nullptr;
    case AE_IFLNK:
      return "a symbolic link";
    default:
      return "a device or other special file";
  }
}

class Unpacker {
 public:
  Unpacker(const std::string& archive_path, const std::string& into, const platform::ArtManifest& art)
      : archive_path_(archive_path), into_(into), art_(art) {}

  UnpackedPack run(archive* a) {
    for (bool first = true;; first = false) {
      archive_entry* e = nullptr;
      int r = archive_read_next_header(a, &e);
      if (r == ARCHIVE_EOF) break;
      // A warning is refused as well as an error. `entries_` counts the headers read so far, so
      // damage in the third header is reported as "after 2 entries".
      if (r != ARCHIVE_OK) {
        if (first && !starts_as_an_archive(archive_path_))
          throw Refusal("", "not a .tar.gz, .tar.xz or .zip archive (" + archive_error(a) + ")");
        throw Refusal("", "the archive is damaged or cut short" +
                              (entries_ ? " after " + std::to_string(entries_) + " entries" : std::string()) + " (" +
                              archive_error(a) + ")");
      }
      // libarchive knows the form only once it has read a header, so this waits for the first one.
      if (first) check_archive_form(a);
      if (++entries_ > kMaxEntries) throw Refusal("", "more than " + std::to_string(kMaxEntries) + " entries");
      take_entry(a, e);
    }
    return finish();
  }

 private:
  std::string name_of(archive_entry* e) const {
    const char* name = archive_entry_pathname(e);
    if (!name) name = archive_entry_pathname_utf8(e);
    if (!name) throw Refusal("entry " + std::to_string(entries_), "its name cannot be read");
    return name;
  }

  void take_entry(archive* a, archive_entry* e) {
    std::string raw = name_of(e);
    EntryName name = check_entry_name(raw, art_);
    if (const char* kind = forbidden_kind(e)) throw Refusal(name.path.empty() ? raw : name.path, kind);
    bool is_folder = archive_entry_filetype(e) == AE_IFDIR;
    // No folder is made from its own entry: `write_file` makes those its files need, so an empty
    // one leaves no trace.
    if (name.kind == EntryName::folder) {
      if (!is_folder) throw Refusal(name.path, "must be a folder");
      return;
    }
    if (is_folder) throw Refusal(name.path, "a folder where the pack has a file");
    // A streamed zip may give no size ahead of the data; `declared` then stays empty and
    // kMaxEntryBytes is the entry's own bound. A negative size counts as 0.
    std::optional<std::uint64_t> declared;
    if (archive_entry_size_is_set(e)) declared = std::uint64_t(std::max<la_int64_t>(0, archive_entry_size(e)));
    if (declared && *declared > kMaxEntryBytes)
      throw Refusal(name.path, "is " + mb(*declared) + "; an entry may be at most " + mb(kMaxEntryBytes));
    write_file(a, name, declared);
  }

  // Copies the entry's data to its file, hashing and counting as it goes:
  // it stops at once past the size the entry declares and past the bounds.
  void write_file(archive* a, const EntryName& name, std::optional<std::uint64_t> declared) {
    fs::path file = fs::path(into_) / name.path;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) throw Refusal(name.path, "cannot make its folder (" + ec.message() + ")");
    // O_EXCL finds repeated entries: as `into` starts empty, a file already there came from this
    // archive.
    Fd out{::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)};
    if (out.fd < 0) {
      if (errno == EEXIST) throw Refusal(name.path, "appears twice in the archive");
      throw Refusal(name.path, std::string("cannot be written (") + std::strerror(errno) + ")");
    }
    std::uint64_t limit = std::min(declared.value_or(kMaxEntryBytes), kMaxEntryBytes);
    Sha256 hash;
    std::string head, manifest_text;
    std::uint64_t got = 0;
    std::unique_ptr<char[]> block(new char[kBlockBytes]);
    for (;;) {
      la_ssize_t n = archive_read_data(a, block.get(), kBlockBytes);
      if (n < 0)
        throw Refusal(name.path, "cannot be read from the archive: it is damaged or cut short (" + archive_error(a) + ")");
      if (n == 0) break;
      got += std::uint64_t(n);
      total_bytes_ += std::uint64_t(n);
      // With 1000 bytes declared, a block that brings `got` to 1200 is refused before it is
      // written, so the file on disk does not pass its declared size.
      if (got > limit)
        throw Refusal(name.path, declared ? "holds more than the " + std::to_string(*declared) + " bytes it declares"
                                          : "is larger than " + mb(kMaxEntryBytes));
      // Counted after decompression and over all entries, since a small archive can unpack to many
      // times its size.
      if (total_bytes_ > kMaxPackBytes) throw Refusal(name.path, "takes the pack past " + mb(kMaxPackBytes));
      std::string_view data(block.get(), std::size_t(n));
      if (name.kind == EntryName::manifest) {
        if (manifest_text.size() + data.size() > kMaxManifestBytes)
          throw Refusal(name.path, "is larger than " + std::to_string(kMaxManifestBytes) + " bytes");
        manifest_text += data;
      }
      if (head.size() < kPictureHeadBytes) head += data.substr(0, kPictureHeadBytes - head.size());
      hash.update(data.data(), data.size());
      write_all(out.fd, data, name.path);
    }
    if (declared && got != *declared)
      throw Refusal(name.path,
                    "holds " + std::to_string(got) + " bytes, not the " + std::to_string(*declared) + " it declares");
    if (::fsync(out.fd) != 0) throw Refusal(name.path, std::string("cannot be written (") + std::strerror(errno) + ")");
    // These checks come after the write, as `check_sound` is given the path of the finished file.
    if (name.kind == EntryName::picture) check_picture(name, head);
    if (name.kind == EntryName::sound) check_sound(name, file.string());
    // The manifest is kept out of `found_`, as `finish` wants every file in there listed in
    // pack.toml.
    if (name.kind == EntryName::manifest)
      manifest_text_ = std::move(manifest_text);
    else
      found_[name.path] = {hash.hex_digest(), got};
    // Its folders below `into`: one for each '/' in its path.
    fs::path folder = file.parent_path();
    // For `art/x/1.png` the count is 2: the folder art/x goes in first, then art. `into` itself is
    // added by `sync_folders`.
    for (auto n = std::count(name.path.begin(), name.path.end(), '/'); n > 0; --n, folder = folder.parent_path())
      folders_.insert(folder.string());
  }

  static void write_all(int fd, std::string_view data, const std::string& path) {
    // write may take only part of the data; what it took is cut off the front and the rest is
    // tried again.
    while (!data.empty()) {
      ssize_t n = ::write(fd, data.data(), data.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw Refusal(path, std::string("cannot be written (") + std::strerror(errno) + ")");
      data.remove_prefix(std::size_t(n));
    }
  }

  // The files found against pack.toml: each listed with its hash and size,
  // none missing.
  UnpackedPack finish() {
    if (!manifest_text_) throw Refusal(kManifestName, "missing from the archive");
    UnpackedPack pack{parse_pack_manifest(*manifest_text_)};
    // The two loops look both ways: this one for files that pack.toml lacks or describes
    // differently, the next for files it lists that did not come.
    for (const auto& [path, file] : found_) {
      auto listed = pack.manifest.files.find(path);
      if (listed == pack.manifest.files.end()) throw Refusal(path, "not listed in pack.toml");
      if (listed->second.size != file.size)
        throw Refusal(
            path, "is " + std::to_string(file.size) + " bytes; pack.toml says " + std::to_string(listed->second.size));
      if (listed->second.sha256 != file.sha256)
        throw Refusal(path, "its SHA-256 is " + file.sha256 + "; pack.toml says " + listed->second.sha256);
    }
    PackTally tally;
    for (const auto& [path, file] : pack.manifest.files) {
      EntryName name = check_entry_name(path, art_);
      if (name.kind != EntryName::sound && name.kind != EntryName::picture)
        throw Refusal(path, "listed in pack.toml, but not a sound or a picture");
      if (!found_.count(path)) throw Refusal(path, "listed in pack.toml but missing from the archive");
      tally.add(name);
    }
    pack.sounds = tally.sounds();
    pack.pictures = tally.pictures();
    if (found_.empty()) throw Refusal("", "holds no sounds and no pictures");
    // Last, so that a refused pack costs no flushing of folders; the files' own data was flushed
    // in `write_file`.
    sync_folders();
    return pack;
  }

  // The folders' entries reach the disk too, so that the pack is whole
  // once it is renamed into place.
  void sync_folders() const {
    std::set<std::string> all = folders_;
    all.insert(into_);
    for (const std::string& folder : all) {
      Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
      if (dir.fd < 0 || ::fsync(dir.fd) != 0)
        throw Refusal("", "cannot write the folder " + folder + " (" + std::strerror(errno) + ")");
    }
  }

  const std::string archive_path_, into_;
  // Held by reference, so the art manifest must outlive this object.
  const platform::ArtManifest& art_;
  std::map<std::string, PackFile> found_;
  std::set<std::string> folders_;
  // No value means that no pack.toml came; an empty text means that one came with nothing in it.
  std::optional<std::string> manifest_text_;
  std::uint64_t entries_ = 0, total_bytes_ = 0;
};

}  // namespace

UnpackedPack unpack_pack(const std::string& archive_path, const std::string& into, const platform::ArtManifest& art) {
  struct stat st {};
  if (::stat(archive_path.c_str(), &st) != 0)
    throw Refusal("", "cannot read " + archive_path + " (" + std::strerror(errno) + ")");
  // This also keeps out a named pipe, whose opening could wait for a writer without end.
  if (!S_ISREG(st.st_mode)) throw Refusal("", archive_path + " is not a file");
  if (std::uint64_t(st.st_size) > kMaxPackBytes) throw Refusal("", "the archive is larger than " + mb(kMaxPackBytes));
  ArchivePtr a(archive_read_new(), archive_read_free);
  if (!a) throw Refusal("", "out of memory");
  // With just these readers registered, other forms fail to open or fail at the first header. Odd
  // pairs, such as a zip inside gzip, can get further and are left to `check_archive_form`.
  archive_read_support_filter_gzip(a.get());
  archive_read_support_filter_xz(a.get());
  archive_read_support_format_tar(a.get());
  archive_read_support_format_zip(a.get());
  // Opening reads the start of the file to find its form.
  if (archive_read_open_filename(a.get(), archive_path.c_str(), kBlockBytes) != ARCHIVE_OK)
    throw Refusal("", std::string(starts_as_an_archive(archive_path) ? "the archive is damaged or cut short"
                                                                     : "not a .tar.gz, .tar.xz or .zip archive") +
                          " (" + archive_error(a.get()) + ")");
  return Unpacker(archive_path, into, art).run(a.get());
}

}  // namespace packs
