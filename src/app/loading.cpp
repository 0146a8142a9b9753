/*
 * Gathers what a run needs and stops at the first step that fails, so a caller gets either a whole
 * LoadedRun or none. The frame rate is settled after the configuration is read, since it falls
 * back on it.
 */
#include "app/loading.hpp"

#include <filesystem>
#include <iostream>

#include "app/config.hpp"
#include "app/paths.hpp"

namespace app {
namespace {

// The folder exists afterwards, or the run cannot keep its settings.
bool usable_folder(const std::string& folder) {
  // The result of create_directories is left aside because it is also false for a folder that was
  // there already; is_directory gives the verdict. The error code keeps both calls from throwing
  // on a file system error.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

}  // namespace

std::optional<LoadedRun> load_run(const RunOptions& options, const std::function<std::string()>& default_data_dir) {
  LoadedRun run;
  if (options.script) {
    try {
      run.script = Script::open(*options.script);
    } catch (const ScriptError& e) {
      std::cerr << "prayer-app: " << e.what() << "\n";
      return std::nullopt;
    }
  }
  try {
    run.data = load_app_data(asset_dir());
    run.config = load_run_config(options.config);
  } catch (const std::exception& e) {
    std::cerr << "prayer-app: " << e.what() << "\n";
    return std::nullopt;
  }
  run.fps = options.fps.value_or(run.config.frame_rate);
  try {
    // The default is asked for only when no folder was given, and it may throw.
    run.data_dir = options.data_dir ? *options.data_dir : default_data_dir();
  } catch (const std::exception& e) {
    std::cerr << "prayer-app: cannot make a data folder: " << e.what() << "\n";
    return std::nullopt;
  }
  if (!usable_folder(run.data_dir)) {
    std::cerr << "prayer-app: cannot use the data folder " << run.data_dir << "\n";
    return std::nullopt;
  }
  return run;
}

}  // namespace app
