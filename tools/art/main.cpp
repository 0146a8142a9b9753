// prayer-art: draws the app's artwork and placeholder sounds from the art
// manifest (assets/art.toml), the teaching texts (assets/content) and the
// Quran extract (assets/quran).
//
//   prayer-art generate SOURCE_DIR GENERATED_DIR [STRIP...]
//       every strip (or only the named ones) as GENERATED_DIR/art/<strip>/<frame>.png,
//       and, for a full run, the sounds as GENERATED_DIR/sounds/<name>.wav
//   prayer-art contact-sheet SOURCE_DIR GENERATED_DIR OUT.png
//       one PNG showing every frame of every strip, as the app would show it
//   prayer-art positions SOURCE_DIR OUT.png
//       one PNG of the figures of the prayer's positions, large, on both themes
//   prayer-art extract-quran SOURCE_DIR
//       rewrites assets/quran/verses.json from node_modules/quran-json
//   prayer-art ink FILE.png [X1 Y1 X2 Y2]
//       prints "x1 y1 x2 y2", the box of what is drawn on the frame's ground
//       (inside the given box, default the whole frame), or "none"
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "art/figures.hpp"
#include "art/output.hpp"
#include "art/quran.hpp"
#include "art/sounds.hpp"

namespace {

int usage() {
  std::cerr << "usage: prayer-art generate SOURCE_DIR GENERATED_DIR [STRIP...]\n"
               "       prayer-art contact-sheet SOURCE_DIR GENERATED_DIR OUT.png\n"
               "       prayer-art positions SOURCE_DIR OUT.png\n"
               "       prayer-art extract-quran SOURCE_DIR\n"
               "       prayer-art ink FILE.png [X1 Y1 X2 Y2]\n";
  return 2;
}

void generate(const art::Art& art, const std::string& out, const std::vector<std::string>& only) {
  for (const std::string& name : only)
    if (!art.strip(name)) throw art::ArtFailure("no strip named " + name + " in " + art.manifest_path);
  for (const art::StripRecipe& s : art.strips)
    if (only.empty() || std::find(only.begin(), only.end(), s.name) != only.end()) art::generate_strip(art, s, out);
  if (!only.empty()) return;
  std::filesystem::remove_all(out + "/sounds");
  std::filesystem::create_directories(out + "/sounds");
  art::write_placeholder_sounds(art, out + "/sounds");
}

// Where a frame has anything drawn on its ground: for checks of the layout
// from outside (text clear of a band, within reach of the scrolling).
int ink(const std::vector<std::string>& args) {
  art::Box within{0, 0, 1e9, 1e9};
  if (args.size() == 6)
    within = {std::stod(args[2]), std::stod(args[3]), std::stod(args[4]), std::stod(args[5])};
  else if (args.size() != 2)
    return usage();
  art::Box b = art::ink_box(args[1], within);
  if (b.w() <= 0)
    std::cout << "none\n";
  else
    std::cout << b.x1 << " " << b.y1 << " " << b.x2 << " " << b.y2 << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2) return usage();
  try {
    if (args[0] == "ink") return ink(args);
    art::Art art = art::Art::load(args[1]);
    art::use_font_files(art.font_files);
    if (args[0] == "generate" && args.size() >= 3) {
      generate(art, args[2], {args.begin() + 3, args.end()});
    } else if (args[0] == "contact-sheet" && args.size() == 4) {
      art::write_contact_sheet(art, args[2], args[3]);
    } else if (args[0] == "positions" && args.size() == 3) {
      art::write_positions_sheet(art, args[2]);
    } else if (args[0] == "extract-quran" && args.size() == 2) {
      art::extract_quran(art);
    } else {
      return usage();
    }
  } catch (const std::exception& e) {
    std::cerr << "prayer-art: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
