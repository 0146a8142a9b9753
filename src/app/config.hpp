// Reading the configuration file (frame rate, the maker's web page, the
// advertising identifiers).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "core/app_values.hpp"

namespace app {

// A configuration that cannot be used; the message names file and line.
struct ConfigError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A file's settings over `base` (what the file does not name keeps its
// value there). A missing, unreadable or malformed file throws ConfigError.
core::Config load_config(const std::string& path, const core::Config& base = {});
core::Config parse_config(const std::string& text, const std::string& source, const core::Config& base = {});

// The configuration of a run: the example configuration shipped with the
// app (when it is there; else 60 frames per second, no web page, no
// identifiers), with the chosen file over it: `given` (--config), else
// $PRAYER_APP_CONFIG, else the user's own file when it exists. So a file
// without [ads] keeps the example's identifiers, and a file that was asked
// for by name but is missing is an error.
core::Config load_run_config(const std::optional<std::string>& given);

}  // namespace app
