#include "app/paths.hpp"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "platform/file_text.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

// Written by CMake at the top of a build folder, one "key=value" a line:
// assets=<source>/assets, generated=<build>/generated,
// config=<source>/config/prayer-app.toml.
constexpr const char* kBuildTreeFile = "prayer-app-build-tree.txt";
constexpr std::uintmax_t kMaxBuildTreeFileBytes = 64 * 1024;

// Where an installed program's data is, relative to its bin/ folder
// ("../share/prayer-app" for the usual layout); set by the build.
constexpr const char* kDataFromProgram = PRAYER_APP_DATA_FROM_PROGRAM;
// Where an installed program's pack installer is, relative to its bin/
// folder ("../libexec/prayer-app/prayer-app-pack"); set by the build. In a
// build folder the installer is built beside the app.
constexpr const char* kInstallerFromProgram = PRAYER_APP_INSTALLER_FROM_PROGRAM;
constexpr const char* kInstallerName = "prayer-app-pack";
constexpr const char* kAppFolder = "prayer-app";
constexpr const char* kConfigName = "prayer-app.toml";
// The user's data folder within $XDG_DATA_HOME: where SDL's per-user folder
// of organisation "prayer" and app "prayer-app" has always been.
constexpr const char* kDataFolder = "prayer/prayer-app";

struct ShippedData {
  std::string assets, generated, config, installer;
};

std::optional<std::string> from_env(const char* name) {
  const char* v = std::getenv(name);
  if (v && *v) return std::string(v);
  return std::nullopt;
}

// The folder of the running program; empty when the system does not say,
// and the data is then looked for relative to the working folder.
fs::path program_folder() {
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : program.parent_path();
}

// The data a build folder's file names, when the program belongs to that
// build: the app sits in <build>/src, the test and benchmark programs in
// <build>/tests and <build>/bench, so the file is looked for beside the
// program and one folder up. A file without all three entries is ignored.
std::optional<ShippedData> build_tree_data(const fs::path& program) {
  for (const fs::path& folder : {program, program.parent_path()}) {
    platform::StoredText file = platform::read_file_text((folder / kBuildTreeFile).string(), kMaxBuildTreeFileBytes);
    if (!file.exists || !file.error.empty()) continue;
    std::istringstream in(file.text);
    ShippedData data;
    for (std::string line; std::getline(in, line);) {
      size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      std::string key = line.substr(0, eq), value = line.substr(eq + 1);
      if (key == "assets") data.assets = value;
      if (key == "generated") data.generated = value;
      if (key == "config") data.config = value;
    }
    data.installer = (program / kInstallerName).string();
    if (!data.assets.empty() && !data.generated.empty() && !data.config.empty()) return data;
  }
  return std::nullopt;
}

// An installed program's data: <prefix>/share/prayer-app/ holds art.toml,
// layouts/ and the example configuration; its generated/ folder holds the
// artwork and sounds the build drew.
ShippedData installed_data(const fs::path& program) {
  fs::path data = (program / kDataFromProgram).lexically_normal();
  return {data.string(), (data / "generated").string(), (data / kConfigName).string(),
          (program / kInstallerFromProgram).lexically_normal().string()};
}

// Found once: the program does not move while it runs.
const ShippedData& shipped_data() {
  static const ShippedData data = [] {
    fs::path program = program_folder();
    if (auto built = build_tree_data(program)) return *built;
    return installed_data(program);
  }();
  return data;
}

// The app's folder in an XDG base folder: $VARIABLE, else ~/FALLBACK; empty
// when neither names one. A variable that is empty or holds a relative path
// counts as unset, as the XDG base directory rules say.
std::string xdg_app_folder(const char* variable, const char* fallback, const char* app_folder = kAppFolder) {
  fs::path base;
  if (auto xdg = from_env(variable); xdg && xdg->front() == '/')
    base = *xdg;
  else if (auto home = from_env("HOME"); home && home->front() == '/')
    base = fs::path(*home) / fallback;
  else
    return "";
  return (base / app_folder).string();
}

}  // namespace

std::string asset_dir() { return from_env("PRAYER_APP_ASSETS").value_or(shipped_data().assets); }

std::string generated_dir() { return from_env("PRAYER_APP_GENERATED").value_or(shipped_data().generated); }

std::string user_config_path() {
  std::string folder = xdg_app_folder("XDG_CONFIG_HOME", ".config");
  return folder.empty() ? "" : (fs::path(folder) / kConfigName).string();
}

std::string user_data_folder() {
  std::string folder = xdg_app_folder("XDG_DATA_HOME", ".local/share", kDataFolder);
  std::error_code ec;
  if (folder.empty() || (fs::create_directories(folder, ec), !fs::is_directory(folder, ec))) return "";
  return folder;
}

std::string default_config_path() {
  if (auto chosen = from_env("PRAYER_APP_CONFIG")) return *chosen;
  // A user's file that exists but cannot be read is still chosen, so that
  // the run stops and names it instead of silently using the example.
  std::string user = user_config_path();
  std::error_code ec;
  if (!user.empty() && fs::exists(user, ec)) return user;
  return shipped_data().config;
}

std::string example_config_path() { return shipped_data().config; }

std::string pack_installer() { return shipped_data().installer; }

std::vector<std::string> sound_dirs() { return {asset_dir() + "/sounds", generated_dir() + "/sounds"}; }

}  // namespace app
