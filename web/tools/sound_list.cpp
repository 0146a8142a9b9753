// Lists the app's sounds for the browser build, one line for each sound of
// the art manifest that has a file: "<name> TAB <seconds> TAB <file name>".
// The file is the first found in the folders given, in their order (an
// artist's recitation before the build's placeholder); its length is 0 when
// the file cannot tell. The page reads the list to know which file to fetch
// and how long each sound lasts before it has fetched it.
//
//   prayer-sound-list ART_TOML OUT_FILE FOLDER...
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/art.hpp"
#include "platform/ini_file.hpp"
#include "platform/sound_files.hpp"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: prayer-sound-list ART_TOML OUT_FILE FOLDER...\n";
    return 2;
  }
  platform::ArtManifest art = platform::ArtManifest::load(argv[1]);
  platform::SoundFiles files(std::vector<std::string>(argv + 3, argv + argc));
  std::ofstream out(argv[2]);
  out << "# sound\tseconds\tfile (written by prayer-sound-list)\n";
  for (const platform::Sound& sound : art.sounds()) {
    auto file = files.file(sound.name);
    if (!file) continue;
    out << sound.name << '\t' << platform::format_number(files.seconds(sound.name).value_or(0)) << '\t'
        << std::filesystem::path(*file).filename().string() << '\n';
  }
  out.close();
  if (!out) {
    std::cerr << "prayer-sound-list: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
