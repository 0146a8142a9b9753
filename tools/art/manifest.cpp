/*
 * Reads the art manifest into an Art and answers the looks' questions about it. The file is parsed
 * twice: the runtime's parser gives names, sizes, frame counts and sounds, and a second parse kept
 * in root gives the drawing keys. Fonts and palettes are loaded before the strips, whose themes
 * are checked against the palettes. Each recipe then points into root and converts its keys only
 * when a look asks, so a badly typed key shows up while drawing, not while loading.
 */
#include "art/manifest.hpp"

#include <algorithm>

namespace art {
namespace {

// Gives "file:line" from the position the parser stored in the node, so that a message leads
// straight to the entry.
std::string where_of(const std::string& file, const toml::node& n) {
  return file + ":" + std::to_string(n.source().begin.line);
}

// The name must be longer than the ending: "Tabs_Dark" gives dark, while a bare "_Dark" gives no
// theme.
std::string ends_theme(const std::string& name) {
  auto ends = [&](const std::string& s) { return name.size() > s.size() && name.ends_with(s); };
  return ends("_Light") ? "light" : ends("_Dark") ? "dark" : "";
}

// Resolves the theme key to one palette name per frame. A list is taken as it stands, a single
// name is repeated, "by-frame" becomes light then dark, and without the key the ending of the
// strip's name decides. Whether the palettes exist is checked by load.
std::vector<std::string> frame_themes(const StripRecipe& s) {
  const toml::node* n = s.keys->get("theme");
  std::vector<std::string> out;
  if (n && n->is_array()) {
    for (const toml::node& e : *n->as_array()) out.push_back(e.value_or(std::string()));
    if (int(out.size()) != s.frames) s.fail("theme needs one palette per frame");
    return out;
  }
  std::string t = n ? n->value_or(std::string()) : ends_theme(s.name);
  if (t.empty()) s.fail("needs a theme (light, dark, by-frame or a palette name)");
  for (int f = 0; f < s.frames; ++f) out.push_back(t == "by-frame" ? (f == 0 ? "light" : "dark") : t);
  if (t == "by-frame" && s.frames != 2) s.fail("a by-frame theme needs exactly two frames");
  return out;
}

// The key may be a dotted path such as art.fonts. The result refers into root, which must outlive
// it.
const toml::table& table_at(const toml::table& root, const std::string& file, const char* key) {
  const toml::table* t = root.at_path(key).as_table();
  if (!t) throw ArtFailure(file + ": has no [" + std::string(key) + "] table");
  return *t;
}

// The message names [art.fonts] whatever table is passed, so use it for that table only.
std::string string_at(const toml::table& t, const std::string& file, const char* key) {
  auto v = t[key].value<std::string>();
  if (!v) throw ArtFailure(file + ": [art.fonts] needs " + key);
  return *v;
}

}  // namespace

void StripRecipe::fail(const std::string& what) const { throw ArtFailure(where + ": strip " + name + " " + what); }

// Only a missing key gives nullopt; a key of the wrong type or length fails. A single value serves
// every frame, while a list must match the frame count exactly: three labels for four frames are
// refused, not repeated.
std::optional<std::string> StripRecipe::text_if(const std::string& key, int frame) const {
  const toml::node* n = keys->get(key);
  if (!n) return std::nullopt;
  if (const toml::array* a = n->as_array()) {
    if (int(a->size()) != frames)
      fail("has " + std::to_string(a->size()) + " entries in " + key + " for " + std::to_string(frames) + " frames");
    n = a->get(size_t(frame));
  }
  auto v = n->value<std::string>();
  if (!v) fail(key + " must hold text");
  return v;
}

std::string StripRecipe::text(const std::string& key, int frame) const {
  auto v = text_if(key, frame);
  if (!v) fail("needs " + key + " for its look \"" + look + "\"");
  return *v;
}

double StripRecipe::number(const std::string& key, double fallback) const {
  // A whole number is accepted as well, since toml++ converts it to double.
  const toml::node* n = keys->get(key);
  if (!n) return fallback;
  auto v = n->value<double>();
  if (!v) fail(key + " must be a number");
  return *v;
}

// A missing key and a value that is not a list both give an empty list, so callers that need the
// key must check the count.
std::vector<int> StripRecipe::numbers(const std::string& key) const {
  std::vector<int> out;
  if (const toml::array* a = keys->get_as<toml::array>(key))
    for (const toml::node& e : *a) {
      auto v = e.value<int64_t>();
      if (!v) fail(key + " must hold whole numbers");
      out.push_back(int(*v));
    }
  return out;
}

std::vector<std::string> StripRecipe::texts(const std::string& key) const {
  std::vector<std::string> out;
  if (const toml::array* a = keys->get_as<toml::array>(key))
    for (const toml::node& e : *a) {
      auto v = e.value<std::string>();
      if (!v) fail(key + " must hold texts");
      out.push_back(*v);
    }
  return out;
}

Art Art::load(const std::string& source_dir) {
  Art art;
  art.source_dir = source_dir;
  art.manifest_path = source_dir + "/assets/art.toml";
  const std::string& file = art.manifest_path;
  // Sizes and frame counts come from the runtime's own reading of the file.
  platform::ArtManifest sizes = platform::ArtManifest::load(file);
  try {
    // The recipes point to nodes owned by root. Moving an Art keeps those nodes in place, but a
    // copy's recipes would still point into the Art it was copied from.
    art.root = toml::parse_file(file);
  } catch (const toml::parse_error& e) {
    throw ArtFailure(file + ": " + std::string(e.description()));
  }
  const toml::table& fonts = table_at(art.root, file, "art.fonts");
  if (const toml::array* files = fonts.get_as<toml::array>("files"))
    for (const toml::node& f : *files) art.font_files.push_back(f.value_or(std::string()));
  art.ui_family = string_at(fonts, file, "ui");
  art.title_family = string_at(fonts, file, "title");
  art.quran_family = string_at(fonts, file, "quran");
  art.latin_family = string_at(fonts, file, "latin");
  for (auto&& [name, node] : table_at(art.root, file, "art.palette")) {
    const toml::table* t = node.as_table();
    if (!t) throw ArtFailure(where_of(file, node) + ": a palette must be a table of colours");
    Palette& p = art.palettes[std::string(name.str())];
    p.name = std::string(name.str());
    for (auto&& [roleName, colour] : *t) {
      // parse_colour knows nothing of the file, so its failure is thrown again with the line of
      // the colour.
      try {
        p.colours[std::string(roleName.str())] = parse_colour(colour.value_or(std::string()));
      } catch (const ArtFailure& e) {
        throw ArtFailure(where_of(file, colour) + ": " + e.what());
      }
    }
  }
  const toml::table& entries = table_at(art.root, file, "strip");
  for (const platform::Strip& s : sizes.strips()) {
    const toml::table& t = *entries[s.name].as_table();
    // The fields follow the order of their declaration. The themes stay empty at first because
    // frame_themes needs the finished recipe for its keys and its messages.
    StripRecipe r{s.name, s.frames, s.width, s.height, t["look"].value_or(std::string()), {}, &t, where_of(file, t)};
    if (r.look.empty()) r.fail("has no look (what the generator draws)");
    r.themes = frame_themes(r);
    // Checked here so that Art::palette, which throws a plain std::out_of_range, finds every theme
    // a recipe names.
    for (const std::string& th : r.themes)
      if (!art.palettes.count(th)) r.fail("names the unknown palette \"" + th + "\"");
    art.strips.push_back(std::move(r));
  }
  // In the order of the file, which groups the strips by screen.
  std::stable_sort(art.strips.begin(), art.strips.end(), [](const StripRecipe& a, const StripRecipe& b) {
    return a.keys->source().begin.line < b.keys->source().begin.line;
  });
  art.sounds = sizes.sounds();
  return art;
}

// Returns nullptr for an unknown name. The pointer leads into the strips vector, so it is lost if
// that changes.
const StripRecipe* Art::strip(const std::string& name) const {
  for (const StripRecipe& s : strips)
    if (s.name == name) return &s;
  return nullptr;
}

const Palette& Art::palette(const std::string& name) const { return palettes.at(name); }

const Rgba& Palette::operator[](const std::string& role) const {
  // Uses find because the map's own [] would insert a missing role and cannot be used on a const
  // map.
  auto it = colours.find(role);
  if (it == colours.end()) throw ArtFailure("the palette " + name + " has no colour \"" + role + "\"");
  return it->second;
}

}  // namespace art
