// The loading step that the headless and the windowed run share: the
// configuration, the art manifest and the screens' layouts, the script,
// the settings folder. Each run then differs only in its loop.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "app/script.hpp"
#include "core/app_values.hpp"

namespace app {

// What both runs take from the command line.
struct RunOptions {
  std::optional<std::string> data_dir;  // the folder of app.ini
  std::optional<double> fps;
  std::optional<std::string> config;
  std::optional<std::string> script;  // a path, or "-" for standard input
};

struct LoadedRun {
  std::unique_ptr<AppData> data;
  core::Config config;
  double fps = 60;
  std::string data_dir;
  std::optional<Script> script;  // checked, to be read as the run goes
};

// Loads what a run needs. The settings folder is the one asked for, else
// what `default_data_dir` gives. On a problem it says so in one line on
// standard error and gives nothing; the run then exits with status 2.
std::optional<LoadedRun> load_run(const RunOptions& options, const std::function<std::string()>& default_data_dir);

}  // namespace app
