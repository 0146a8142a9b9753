// Everything the app loads before it starts: the art manifest, the object
// types and the screens with their layouts.
#pragma once

#include <memory>
#include <string>

#include "core/app_values.hpp"
#include "core/screens.hpp"
#include "platform/art.hpp"
#include "runtime/screen.hpp"
#include "runtime/world.hpp"

namespace app {

struct AppData {
  platform::ArtManifest art;
  rt::TypeTable types;
  core::ScreenTable screen_rows;  // what the app knows of each screen
  core::AppHooks hooks;           // what the core asks of the subsystems above it
  rt::ScreenTable screens;        // what the runtime needs of each: layout and creation step
  std::string city_list;          // the build's list of cities to choose a place from
};

// Loads the manifest and every screen's layout from the asset folder; a bad
// file throws an error that names the file, the line and the problem.
std::unique_ptr<AppData> load_app_data(const std::string& assets);

// A world for the app on the given services, started on rm_Boot.
std::unique_ptr<rt::World> start_app(const AppData& data, rt::Services services, const core::Config& config,
                                     double fps);

}  // namespace app
