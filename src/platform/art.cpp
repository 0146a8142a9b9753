/*
 * Reads the art manifest, a TOML text, into an ArtManifest of strips, fonts, sounds and palette
 * colours, and answers lookups by name. load reads the file and hands its text to parse, which
 * converts and parses it, then walks the sections through each_entry and checks each value as it
 * goes. The first bad value throws ArtError with the source and, for a parsed text, the line, so a
 * half-filled manifest is never returned. Lookups change nothing and report an unknown name by
 * kNoStrip, a null pointer or an empty optional.
 */
#include "platform/art.hpp"

#include <toml++/toml.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/file_text.hpp"
#include "platform/toml_text.hpp"

namespace platform {
namespace {

// Larger than any manifest the app would ship, small enough to read at once.
constexpr std::size_t kMaxManifestBytes = std::size_t(16) << 20;

[[noreturn]] void fail(const std::string& source, const toml::node& at, const std::string& what) {
  std::ostringstream msg;
  msg << source << ":" << at.source().begin.line << ": " << what;
  throw ArtError(msg.str());
}

// The whole number a node holds, as an integer or as a float without a
// fraction. (toml++'s own conversion casts any float, and a huge one does
// not fit: undefined behaviour.)
// "#RRGGBB" or "#RRGGBBAA" as the app's colour (red in the low byte).
std::optional<std::uint32_t> colour_of(std::string_view text) {
  // Seven characters are '#' and six digits, nine add two for alpha.
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  std::uint32_t rgb = 0;
  for (char c : text.substr(1, 6)) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return std::nullopt;
    rgb = rgb << 4 | std::uint32_t(digit);
  }
  // Alpha digits must be hex but do not enter the result. For a text of seven characters substr(7)
  // is empty, which is allowed, and the loop does not run.
  for (char c : text.substr(7))
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  // Swaps red and blue: "#FF8000" is read as 0xFF8000 and returned as 0x0080FF, with red in the
  // low byte.
  return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

std::optional<int64_t> whole_value(const toml::node& n) {
  if (auto i = n.as_integer()) return i->get();
  if (auto f = n.as_floating_point()) {
    double v = f->get();
    // 32.0 gives 32, while 32.5, infinity and NaN give nothing. Up to 1e15 a double holds whole
    // numbers exactly and the cast to int64_t fits.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) <= 1e15) return static_cast<int64_t>(v);
  }
  return std::nullopt;
}

int whole_number(const std::string& source, const toml::node& n, const char* what) {
  auto v = whole_value(n);
  // The range keeps the cast to int lossless. Negative numbers pass, as an origin may need them;
  // callers that want a positive one test for it.
  if (!v || *v < -100000 || *v > 100000) fail(source, n, std::string(what) + " must be a whole number");
  return static_cast<int>(*v);
}

std::vector<int> numbers(const std::string& source, const toml::node& n, size_t count, const char* what) {
  const toml::array* a = n.as_array();
  if (!a || a->size() != count)
    fail(source, n, std::string(what) + " must be a list of " + std::to_string(count) + " numbers");
  std::vector<int> out;
  for (const toml::node& e : *a) out.push_back(whole_number(source, e, what));
  return out;
}

Strip read_strip(const std::string& source, const std::string& name, const toml::table& t) {
  Strip s;
  s.name = name;
  // Without the key, Strip's own default stays and goes through the same test as a given number.
  if (auto n = t.get("frames")) s.frames = whole_number(source, *n, "frames");
  const toml::node* size = t.get("size");
  if (!size) fail(source, t, "strip " + name + " has no size");
  auto wh = numbers(source, *size, 2, "size");
  s.width = wh[0];
  s.height = wh[1];
  if (s.frames < 1 || s.width < 1 || s.height < 1)
    fail(source, t, "strip " + name + " needs at least one frame and a positive size");
  // Set after the size is known: the origin defaults to the middle, rounded down, so a frame 33
  // wide gets 16.
  s.origin_x = s.width / 2;
  s.origin_y = s.height / 2;
  if (auto o = t.get("origin")) {
    auto xy = numbers(source, *o, 2, "origin");
    s.origin_x = xy[0];
    s.origin_y = xy[1];
  }
  s.mask = {0, 0, double(s.width), double(s.height)};
  if (auto m = t.get("mask")) {
    auto b = numbers(source, *m, 4, "mask");
    // The four numbers are left, top, right and bottom, not a width and height, so each far edge
    // must lie beyond its near one. Without a mask the whole frame counts.
    if (b[0] >= b[2] || b[1] >= b[3]) fail(source, *m, "mask of " + name + " is empty");
    s.mask = {double(b[0]), double(b[1]), double(b[2]), double(b[3])};
  }
  return s;
}

template <class F>
void each_entry(const std::string& source, const toml::table& root, const char* section, F&& f) {
  const toml::node* n = root.get(section);
  // A section that is absent is simply empty; one that is there but is no table is an error.
  if (!n) return;
  const toml::table* entries = n->as_table();
  if (!entries) fail(source, *n, std::string("[") + section + "] must hold named entries");
  for (auto&& [key, value] : *entries) {
    const toml::table* t = value.as_table();
    if (!t) fail(source, value, std::string(section) + "." + std::string(key.str()) + " must be a table");
    f(std::string(key.str()), *t);
  }
}

}  // namespace

ArtManifest ArtManifest::load(const std::string& path) {
  StoredText file = read_file_text(path, kMaxManifestBytes);
  // A missing file is told apart first, to give it a message of its own.
  if (!file.exists) throw ArtError(path + ": cannot be read (there is no such file)");
  if (!file.error.empty()) throw ArtError(path + ": cannot be read: " + file.error);
  return parse(file.text, path);
}

ArtManifest ArtManifest::parse(std::string_view text, const std::string& source) {
  std::string ascii;
  if (auto problem = toml_ascii(text, ascii))
    throw ArtError(source + ":" + std::to_string(problem->line) + ": " + problem->what);
  // Declared outside the try block because the sections are read from it afterwards.
  toml::table root;
  try {
    root = toml::parse(ascii, source);
  } catch (const toml::parse_error& e) {
    std::ostringstream msg;
    msg << source << ":" << e.source().begin.line << ": " << e.description();
    throw ArtError(msg.str());
  }
  ArtManifest m;
  each_entry(source, root, "strip", [&](const std::string& name, const toml::table& t) {
    // The id is the strip's index in strips_, so it has to be taken before the push_back below.
    m.strip_index_.emplace(name, static_cast<StripId>(m.strips_.size()));
    m.strips_.push_back(read_strip(source, name, t));
  });
  each_entry(source, root, "font", [&](const std::string& name, const toml::table& t) {
    const toml::node* size = t.get("size");
    // No size means 16, but a size that is not a whole number leaves points empty and is refused.
    auto points = size ? whole_value(*size) : std::optional<int64_t>(16);
    if (!points || *points < 4 || *points > 400) fail(source, t, "font " + name + " has a bad size");
    Font f{name, t["file"].value_or(std::string()), static_cast<int>(*points)};
    m.fonts_.push_back(f);
  });
  each_entry(source, root, "sound", [&](const std::string& name, const toml::table& t) {
    Sound s{name, t["seconds"].value_or(1.0), t["placeholder"].value_or(std::string()) != "none"};
    // Written as a negated test so that NaN, which TOML can express and which fails every
    // comparison, is refused too.
    if (!(s.seconds > 0 && s.seconds < 36000)) fail(source, t, "sound " + name + " has a bad length");
    m.sounds_.push_back(s);
  });
  // Chained lookups give a null table when [art] or its palette is missing, so palettes are
  // optional. An entry in it that is not a table is passed over.
  if (const toml::table* palettes = root["art"]["palette"].as_table())
    for (auto&& [palette, roles] : *palettes)
      if (const toml::table* t = roles.as_table())
        for (auto&& [role, value] : *t) {
          std::string name = std::string(palette.str()) + "." + std::string(role.str());
          // A value that is not text becomes an empty string, which colour_of refuses by its
          // length.
          auto colour = colour_of(value.value_or(std::string()));
          if (!colour) fail(source, value, "palette colour " + name + " is not #RRGGBB or #RRGGBBAA");
          m.colours_.emplace(name, *colour);
        }
  return m;
}

// Joins the names with a '.' exactly as parse does when it stores them; the two must stay alike or
// no colour is found.
std::optional<std::uint32_t> ArtManifest::colour(std::string_view palette, std::string_view role) const {
  std::string name;
  name.append(palette).append(".").append(role);
  auto it = colours_.find(name);
  return it == colours_.end() ? std::nullopt : std::optional<std::uint32_t>(it->second);
}

StripId ArtManifest::strip_id(std::string_view name) const {
  auto it = strip_index_.find(name);
  return it == strip_index_.end() ? kNoStrip : it->second;
}

// The pointer leads into the manifest's own list, so it is good only while the manifest lives
// unchanged. The same holds for sound.
const Font* ArtManifest::font(std::string_view name) const {
  for (const Font& f : fonts_)
    if (f.name == name) return &f;
  return nullptr;
}

const Sound* ArtManifest::sound(std::string_view name) const {
  for (const Sound& s : sounds_)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace platform
