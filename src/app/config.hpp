// Reading the configuration file (frame rate, the maker's web page, the
// advertising identifiers).
#pragma once

#include <stdexcept>
#include <string>

#include "core/app_values.hpp"

namespace app {

// A configuration that cannot be used; the message names file and line.
struct ConfigError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A missing file gives the defaults: 60 frames per second, no web page, no
// identifiers. A malformed one throws ConfigError.
core::Config load_config(const std::string& path);
core::Config parse_config(const std::string& text, const std::string& source);

}  // namespace app
