/*
 * Turns the text of a pack.toml into a checked PackManifest and back, and decides whether an entry
 * may be in a pack. Manifest text goes through parsed_manifest and header_of and, for a full read,
 * through checked_file for each listed path. An entry's name goes through check_entry_name, which
 * fills in the EntryName that check_picture, check_sound and PackTally::add work from. A failed
 * check leaves as a thrown Refusal, while is_pack_name and png_size answer with a value. Only a
 * PackTally keeps state between calls, so each pack needs its own.
 */
#include "packs/pack_format.hpp"

#include <toml++/toml.h>

#include <cstdio>
#include <vector>

#include "platform/sound_files.hpp"
#include "platform/toml_text.hpp"
#include "platform/utf8.hpp"

namespace packs {
namespace {

// Plain ASCII ranges, so the locale has no say. There is no '/' or '\' among them, which keeps a
// pack's name to a single path part.
bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

// Upper-case digits are refused, so a digest has one spelling and can be compared as text with
// what Sha256::hex_digest gives.
bool is_hex_digest(std::string_view s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string text_key(const toml::table& root, const char* key, std::size_t max_bytes) {
  auto value = root[key].value<std::string>();
  if (!value || value->empty()) throw Refusal(kManifestName, std::string("needs a text ") + key);
  if (value->size() > max_bytes)
    throw Refusal(kManifestName, std::string(key) + " is longer than " + std::to_string(max_bytes) + " bytes");
  return *value;
}

std::string checked_version(const toml::table& root) {
  std::string version = text_key(root, "version", 32);
  for (char c : version)
    if (!is_name_char(c) && c != '+' && c != '~')
      throw Refusal(kManifestName, "version may hold only letters, digits and . _ - + ~");
  return version;
}

// One line of text: valid UTF-8, no control characters, not too long.
std::string checked_description(const toml::table& root) {
  // A UTF-8 character takes at most 4 bytes, so 400 bytes let through any description of 100
  // characters; the exact count is made after decoding.
  std::string description = text_key(root, "description", kMaxDescriptionChars * 4);
  std::u32string chars;
  if (!platform::decode_utf8(description, chars).ok) throw Refusal(kManifestName, "description is not UTF-8");
  if (chars.size() > kMaxDescriptionChars)
    throw Refusal(kManifestName, "description is longer than " + std::to_string(kMaxDescriptionChars) + " characters");
  // Tested on decoded characters, not bytes: 0x89 is a control character as a code point but also
  // the second byte of a plain "É" (C3 89). U+2028 and U+2029 are the line and paragraph
  // separators, which would break the one-line rule.
  for (char32_t c : chars)
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029)
      throw Refusal(kManifestName, "description must be one line without control characters");
  return description;
}

PackFile checked_file(const std::string& path, const toml::node& node) {
  const toml::table* t = node.as_table();
  if (!t) throw Refusal(kManifestName, "files.\"" + path + "\" needs sha256 and size");
  auto sha = (*t)["sha256"].value<std::string>();
  // Only an integer is read as one: the reader's conversion of a large
  // float to an integer is undefined.
  const toml::value<std::int64_t>* size = (*t)["size"].as_integer();
  if (!sha || !is_hex_digest(*sha))
    throw Refusal(kManifestName, "files.\"" + path + "\" needs a sha256 of 64 lower-case hex digits");
  // The sign is tested before the cast, since -1 as an unsigned number would be huge. Size 0 is
  // accepted.
  if (!size || size->get() < 0 || std::uint64_t(size->get()) > kMaxEntryBytes)
    throw Refusal(kManifestName, "files.\"" + path + "\" needs a size from 0 to " + std::to_string(kMaxEntryBytes));
  return {*sha, std::uint64_t(size->get())};
}

// Empty parts are kept so that the caller can refuse them: "a//b" gives "a", "" and "b", and an
// empty path gives one empty part. The parts are views into the caller's text, which must outlive
// them.
std::vector<std::string_view> split_path(std::string_view path) {
  std::vector<std::string_view> parts;
  for (std::size_t from = 0;;) {
    std::size_t slash = path.find('/', from);
    parts.push_back(path.substr(from, slash == std::string_view::npos ? slash : slash - from));
    if (slash == std::string_view::npos) return parts;
    from = slash + 1;
  }
}

// A frame number as its file names it: decimal, no sign, no leading zero.
std::optional<int> frame_number(std::string_view digits) {
  // Six digits at most keep n within an int (999999). Refusing leading zeros gives each frame a
  // single name: "7" is taken, "07" is not, and "0" alone is.
  if (digits.empty() || digits.size() > 6 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

EntryName sound_entry(const std::string& path, std::string_view file, const platform::ArtManifest& art) {
  for (const char* ext : platform::SoundFiles::kExtensions) {
    std::string_view e = ext;
    // The file must be longer than the extension, so a bare ".mp3" does not become a sound with an
    // empty name. The comparison is case-sensitive.
    if (file.size() > e.size() && file.substr(file.size() - e.size()) == e) {
      std::string sound(file.substr(0, file.size() - e.size()));
      if (!art.sound(sound)) throw Refusal(path, "the app has no sound named " + sound);
      return {.kind = EntryName::sound, .path = path, .sound_name = sound};
    }
  }
  throw Refusal(path, "a sound must be an .mp3, .ogg or .wav file");
}

EntryName picture_entry(const std::string& path, std::string_view strip_name, std::string_view file,
                        const platform::ArtManifest& art) {
  platform::StripId id = art.strip_id(strip_name);
  // The id must be tested before art.strip is asked for the strip.
  if (id == platform::kNoStrip) throw Refusal(path, "the app has no picture strip named " + std::string(strip_name));
  const platform::Strip& strip = art.strip(id);
  std::optional<int> frame;
  if (file.size() > 4 && file.substr(file.size() - 4) == ".png") frame = frame_number(file.substr(0, file.size() - 4));
  if (!frame) throw Refusal(path, "a picture must be named <frame>.png, its frame counted from 0");
  // Frames count from 0, so a strip of 5 frames takes 0.png to 4.png.
  if (*frame >= strip.frames) throw Refusal(path, strip.name + " has frames 0 to " + std::to_string(strip.frames - 1));
  // The entry borrows its strip from the art manifest, which must therefore outlive it.
  return {.kind = EntryName::picture, .path = path, .strip = &strip};
}

toml::table parsed_manifest(std::string_view text) {
  // The size is tested first, so that an oversized text is neither converted nor parsed.
  if (text.size() > kMaxManifestBytes)
    throw Refusal(kManifestName, "is larger than " + std::to_string(kMaxManifestBytes) + " bytes");
  std::string ascii;
  if (auto problem = platform::toml_ascii(text, ascii))
    throw Refusal(kManifestName, "line " + std::to_string(problem->line) + ": " + problem->what);
  try {
    return toml::parse(ascii, std::string(kManifestName));
  } catch (const toml::parse_error& e) {
    // The parser's own exception becomes a Refusal, so callers meet one type for a bad manifest,
    // with the line at fault.
    throw Refusal(kManifestName, "line " + std::to_string(e.source().begin.line) + ": " + std::string(e.description()));
  }
}

// Shared by both readers, so the header rules are the same in each; files stays empty here.
PackManifest header_of(const toml::table& root) {
  PackManifest m;
  m.name = text_key(root, "name", 64);
  if (!is_pack_name(m.name))
    throw Refusal(kManifestName,
                  "name '" + m.name + "' must start with a letter or digit and hold only letters, digits and . _ -");
  m.version = checked_version(root);
  m.description = checked_description(root);
  return m;
}

// A TOML basic string: the text in quotes, with quotes, backslashes and
// control characters escaped.
std::string toml_string(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", unsigned(static_cast<unsigned char>(c)));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::string pack_manifest_text(const PackManifest& m) {
  std::string out = "name = " + toml_string(m.name) + "\nversion = " + toml_string(m.version) +
                    "\ndescription = " + toml_string(m.description) + "\n\n[files]\n";
  // Paths are written as quoted keys because a bare TOML key cannot hold '/' and would be split at
  // a '.'. The map is sorted, so equal manifests give equal text. The digest goes in unescaped and
  // so must already be plain hex.
  for (const auto& [path, file] : m.files)
    out += toml_string(path) + " = { sha256 = \"" + file.sha256 + "\", size = " + std::to_string(file.size) + " }\n";
  return out;
}

void check_picture(const EntryName& picture, std::string_view head) {
  auto size = png_size(head);
  if (!size) throw Refusal(picture.path, "is not a PNG picture");
  // The entry must be a picture from check_entry_name; for other kinds strip is null.
  const platform::Strip& s = *picture.strip;
  if (size->first != s.width || size->second != s.height)
    throw Refusal(picture.path, "is " + std::to_string(size->first) + " x " + std::to_string(size->second) +
                                    " pixels; the frames of " + s.name + " are " + std::to_string(s.width) + " x " +
                                    std::to_string(s.height));
}

void check_sound(const EntryName& sound, const std::string& file) {
  if (auto problem = platform::sound_file_problem(file)) throw Refusal(sound.path, *problem);
}

void PackTally::add(const EntryName& file) {
  if (file.kind == EntryName::picture) ++pictures_;
  if (file.kind != EntryName::sound) return;
  // try_emplace leaves an existing entry alone, so `other` still holds the first file's path for
  // the message: after sounds/bell.mp3, sounds/bell.ogg is refused and the .mp3 named. Folders and
  // the manifest are not counted.
  auto [other, fresh] = sound_files_.try_emplace(file.sound_name, file.path);
  if (!fresh)
    throw Refusal(file.path, "a second file of the sound " + file.sound_name + " (the other is " + other->second +
                                 "); a pack holds one file for each sound");
}

bool is_pack_name(std::string_view name) {
  // Refusing a leading '.' rules out "." and "..", which would name another folder than the pack's
  // own, and also the stamp's name, kStampName.
  if (name.empty() || name.size() > 64 || name[0] == '.' || name[0] == '-') return false;
  for (char c : name)
    if (!is_name_char(c)) return false;
  return true;
}

PackManifest parse_pack_header(std::string_view text) { return header_of(parsed_manifest(text)); }

PackManifest parse_pack_manifest(std::string_view text) {
  toml::table root = parsed_manifest(text);
  PackManifest m = header_of(root);
  // Points into root, which has to stay alive through the loop. An empty [files] table is accepted
  // and gives an empty map.
  const toml::table* files = root["files"].as_table();
  if (!files) throw Refusal(kManifestName, "needs a [files] table with the SHA-256 and size of every file");
  for (const auto& [key, node] : *files)
    m.files.emplace(std::string(key.str()), checked_file(std::string(key.str()), node));
  return m;
}

EntryName check_entry_name(std::string_view raw, const platform::ArtManifest& art) {
  std::string shown(raw.substr(0, 200));
  for (unsigned char c : raw)
    if (c < 0x20 || c >= 0x7F) throw Refusal(shown, "the name holds characters no pack file's name has");
  if (raw.starts_with('/')) throw Refusal(shown, "an absolute path");
  if (raw.find('\\') != std::string_view::npos) throw Refusal(shown, "a backslash in the name");
  while (raw.starts_with("./")) raw.remove_prefix(2);
  // Folder entries may end in a slash; one is dropped, and a second would show up below as an
  // empty part. Likewise ".//art" has become "/art" by now and is refused for its empty first
  // part.
  if (raw.ends_with('/')) raw.remove_suffix(1);
  std::string path(raw);
  // The pack's root itself, written "." or "./", is a folder with an empty path.
  if (path.empty() || path == ".") return {.kind = EntryName::folder, .path = ""};
  std::vector<std::string_view> parts = split_path(raw);
  for (std::string_view part : parts) {
    if (part == "..") throw Refusal(shown, "a '..' in the name leads out of the pack");
    if (part.empty() || part == ".") throw Refusal(shown, "an empty or '.' part in the name");
  }
  // Only at the root: a pack.toml deeper down falls through to the layout rules below.
  if (parts.size() == 1 && path == kManifestName) return {.kind = EntryName::manifest, .path = path};
  if (parts[0] == "sounds") {
    if (parts.size() == 1) return {.kind = EntryName::folder, .path = path};
    if (parts.size() == 2) return sound_entry(path, parts[1], art);
  }
  if (parts[0] == "art") {
    if (parts.size() == 1) return {.kind = EntryName::folder, .path = path};
    if (parts.size() == 2) {
      // A folder under art/ must already name a known strip, even before a picture in it is seen.
      if (art.strip_id(parts[1]) == platform::kNoStrip)
        throw Refusal(path, "the app has no picture strip named " + std::string(parts[1]));
      return {.kind = EntryName::folder, .path = path};
    }
    if (parts.size() == 3) return picture_entry(path, parts[1], parts[2], art);
  }
  throw Refusal(path, "a pack holds only pack.toml, sounds/<sound>.mp3|.ogg|.wav and art/<strip>/<frame>.png");
}

std::optional<std::pair<int, int>> png_size(std::string_view head) {
  constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  // The 8-byte signature is followed by the first chunk's length (bytes 8 to 11), its type (12 to
  // 15), then width and height at 16 and 20. The last byte read is 23, hence the minimum of 24.
  if (head.size() < 24 || head.substr(0, 8) != kSignature || head.substr(12, 4) != "IHDR") return std::nullopt;
  auto be32 = [&](std::size_t at) {
    // Going through unsigned char stops a byte of 0x80 or more from being sign-extended over its
    // neighbours. The bytes 00 00 01 40 read as 320.
    auto b = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(head[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
  };
  std::uint32_t w = be32(16), h = be32(20);
  // The upper bound of 1,048,576 a side also makes the casts to int below lossless.
  if (w == 0 || h == 0 || w > 1u << 20 || h > 1u << 20) return std::nullopt;
  return std::pair<int, int>(int(w), int(h));
}

std::string contents_text(int sounds, int pictures) {
  return std::to_string(sounds) + (sounds == 1 ? " sound, " : " sounds, ") + std::to_string(pictures) +
         (pictures == 1 ? " picture" : " pictures");
}

}  // namespace packs
