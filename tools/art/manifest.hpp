// What the art generator reads: the strips of the art manifest (their
// sizes through the runtime's own parse, so both agree) with the drawing
// recipe keys of each entry, the palettes, the font files and the sounds.
#pragma once

#include <toml++/toml.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "art/paint.hpp"
#include "platform/art.hpp"

namespace art {

// Named colours (roles) of one theme, such as "background" or "label".
struct Palette {
  std::string name;
  std::map<std::string, Rgba> colours;
  // Fails naming the palette and the role when the role is missing.
  const Rgba& operator[](const std::string& role) const;
};

struct StripRecipe {
  std::string name;
  int frames = 1, width = 0, height = 0;
  std::string look;
  std::vector<std::string> themes;  // the palette of each frame
  const toml::table* keys = nullptr;
  std::string where;  // "file:line" of the entry, for messages

  // A key that holds one value for every frame, or a list with one per frame.
  std::string text(const std::string& key, int frame) const;
  std::optional<std::string> text_if(const std::string& key, int frame) const;
  double number(const std::string& key, double fallback) const;
  std::vector<int> numbers(const std::string& key) const;
  // A list of texts that is not one per frame (such as a table's column heads).
  std::vector<std::string> texts(const std::string& key) const;
  [[noreturn]] void fail(const std::string& what) const;
};

struct Art {
  std::string source_dir;
  std::string manifest_path;
  toml::table root;  // owns the nodes the recipes point into
  std::vector<StripRecipe> strips;
  std::map<std::string, Palette> palettes;
  std::vector<std::string> font_files;
  std::string ui_family, title_family, quran_family, latin_family;
  std::vector<platform::Sound> sounds;

  static Art load(const std::string& source_dir);
  const StripRecipe* strip(const std::string& name) const;
  const Palette& palette(const std::string& name) const;
  std::string path(const std::string& relative) const { return source_dir + "/" + relative; }
};

}  // namespace art
