// Where the app finds the data it ships with.
#pragma once

#include <string>
#include <vector>

namespace app {

// The folder with art.toml, layouts/, content and sounds: $PRAYER_APP_ASSETS,
// else the source tree's assets/ folder.
std::string asset_dir();
// The folder the build writes the artwork and placeholder sounds into:
// $PRAYER_APP_GENERATED, else the build's generated/ folder.
std::string generated_dir();
// The configuration used when --config is not given: $PRAYER_APP_CONFIG,
// else the example configuration of the source tree.
std::string default_config_path();
// The folders searched for sound files, real recitations first.
std::vector<std::string> sound_dirs();

}  // namespace app
