#include "app/paths.hpp"

#include <cstdlib>

namespace app {
namespace {
std::string from_env(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}
}  // namespace

std::string asset_dir() { return from_env("PRAYER_APP_ASSETS", std::string(PRAYER_APP_SOURCE_DIR) + "/assets"); }
std::string generated_dir() { return from_env("PRAYER_APP_GENERATED", PRAYER_APP_GENERATED_DIR); }
std::string default_config_path() {
  return from_env("PRAYER_APP_CONFIG", std::string(PRAYER_APP_SOURCE_DIR) + "/config/prayer-app.toml");
}
std::vector<std::string> sound_dirs() { return {asset_dir() + "/sounds", generated_dir() + "/sounds"}; }

}  // namespace app
