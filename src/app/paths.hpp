// Where the app finds the data it ships with, and the user's configuration.
//
// An installed program reads the folder that its install puts beside its
// bin/ folder, <prefix>/share/prayer-app/. A program of a build folder reads
// the source tree and the build's generated artwork, as named by the file
// prayer-app-build-tree.txt that CMake writes at the top of the build folder
// (and that is never installed). The environment variables below override
// either, folder by folder.
#pragma once

#include <string>
#include <vector>

namespace app {

// The folder with art.toml, layouts/ and any artist's pictures and real
// recitations: $PRAYER_APP_ASSETS, else the shipped one.
std::string asset_dir();
// The folder the build wrote the artwork and placeholder sounds into:
// $PRAYER_APP_GENERATED, else the shipped one.
std::string generated_dir();
// The user's own configuration file: prayer-app/prayer-app.toml in
// $XDG_CONFIG_HOME, else in ~/.config; empty when neither names a folder.
std::string user_config_path();
// The user's data folder (app.ini, content packs): prayer/prayer-app in
// $XDG_DATA_HOME, else in ~/.local/share; made when missing. Empty when
// neither names a folder or it cannot be made.
std::string user_data_folder();
// The configuration used when --config is not given: $PRAYER_APP_CONFIG,
// else the user's own file when it exists, else the example configuration
// shipped with the app.
std::string default_config_path();
// The example configuration shipped with the app.
std::string example_config_path();
// The program that installs content packs (prayer-app-pack).
std::string pack_installer();
// The folders searched for sound files, real recitations first.
std::vector<std::string> sound_dirs();

}  // namespace app
