// What a content pack is: its manifest (pack.toml) and the names of the
// files it may hold. A pack holds pack.toml at its root, sounds under
// sounds/ named as the app's sounds, and pictures under art/<strip>/ named
// by frame; the art manifest says which names exist and each strip's frame
// size.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/art.hpp"

namespace packs {

// Bounds on what a pack may hold, in bytes (a megabyte is 1,000,000 bytes).
inline constexpr std::uint64_t kMaxEntryBytes = 200'000'000;
inline constexpr std::uint64_t kMaxPackBytes = 2'000'000'000;
inline constexpr std::uint64_t kMaxEntries = 10'000;
inline constexpr std::uint64_t kMaxManifestBytes = 2'000'000;
// A description short enough for the About page's lines.
inline constexpr std::size_t kMaxDescriptionChars = 100;

inline constexpr const char* kManifestName = "pack.toml";

// A pack, or one of its entries, that is not taken: which entry (empty for
// the pack as a whole) and why.
struct Refusal : std::runtime_error {
  Refusal(std::string entry_name, const std::string& why)
      : std::runtime_error(entry_name.empty() ? why : entry_name + ": " + why), entry(std::move(entry_name)) {}
  std::string entry;
};

struct PackFile {
  std::string sha256;  // 64 lower-case hex digits
  std::uint64_t size = 0;
};

struct PackManifest {
  std::string name;                       // the pack's folder: letters, digits, '-', '_', '.'
  std::string version;                    // a short word: "1.0", "2024-05"
  std::string description;                // one line of UTF-8, e.g. the reciter and the recording's source
  std::map<std::string, PackFile> files;  // by path in the pack, pack.toml itself not listed
};

// What a pack holds once unpacked.
struct UnpackedPack {
  PackManifest manifest;
  int sounds = 0, pictures = 0;
};

// "3 sounds, 1 picture": what a pack holds, for the pack commands' lines.
std::string contents_text(int sounds, int pictures);

// Reads pack.toml; a refusal names pack.toml and the key at fault.
PackManifest parse_pack_manifest(std::string_view text);
// Reads only the name, version and description of a pack.toml (a folder's,
// before its files are listed), checked as parse_pack_manifest does.
PackManifest parse_pack_header(std::string_view text);
// The pack.toml of a manifest: its header, then [files] with each file's
// SHA-256 and size, in path order.
std::string pack_manifest_text(const PackManifest& manifest);

// Whether a pack's name is one it may have (it becomes a folder's name).
bool is_pack_name(std::string_view name);

// What an entry of a pack is, by its name.
struct EntryName {
  enum Kind { manifest, folder, sound, picture } kind = manifest;
  std::string path = {};                   // as the pack holds it: no "./" in front, no "/" after a folder
  std::string sound_name = {};             // a sound's name
  const platform::Strip* strip = nullptr;  // a picture's strip
};

// The entry an archive names `raw`, once checked: a relative path with no
// "..", "." or empty parts, of pack.toml, a folder of the layout, a sound
// of the art manifest or a frame of one of its strips. Anything else is
// refused with the reason.
EntryName check_entry_name(std::string_view raw, const platform::ArtManifest& art);

// The width and height a PNG's header gives; nothing when `head` (its first
// 24 bytes or more) is not a PNG's.
std::optional<std::pair<int, int>> png_size(std::string_view head);

// The bytes of a picture's file that check_picture reads.
inline constexpr std::size_t kPictureHeadBytes = 24;
// Refuses a picture that is not a PNG of its strip's frame size, given the
// head of its file.
void check_picture(const EntryName& picture, std::string_view head);
// Refuses a sound whose file (written out at `file`) cannot be played,
// with the reason.
void check_sound(const EntryName& sound, const std::string& file);

// What a pack's files come to, taken one by one: a sound comes in one file
// only (one form), so a second file of a sound is refused.
class PackTally {
 public:
  void add(const EntryName& file);
  int sounds() const { return int(sound_files_.size()); }
  int pictures() const { return pictures_; }

 private:
  std::map<std::string, std::string> sound_files_;  // the sound's name -> its file's path
  int pictures_ = 0;
};

}  // namespace packs
