#include "app/first_frame_key.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "app/paths.hpp"
#include "platform/ini_file.hpp"

namespace app {
namespace {

// A file's size and time of change, which tell a changed file apart.
std::string identity_of(const std::filesystem::path& file) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec) return file.string() + " none";
  // The clock's count may be wider than a long long (it is in libc++); the
  // low bits tell changes apart all the same.
  auto changed = static_cast<long long>(std::filesystem::last_write_time(file, ec).time_since_epoch().count());
  return file.string() + " " + std::to_string(static_cast<unsigned long long>(size)) + " " + std::to_string(changed);
}

// A setting of app.ini as its text holds it, or "-" when it has none.
std::string setting(const platform::IniDocument& ini, std::string_view section, std::string_view key) {
  const std::string* value = ini.text(section, key);
  return value ? *value : "-";
}

}  // namespace

std::string first_frame_key(const std::string& data_dir) {
  // Only a settings file that the app itself would read (a regular file
  // of at most the largest size it reads) gives its settings here.
  std::filesystem::path file = std::filesystem::path(data_dir) / "app.ini";
  std::error_code ec;
  std::string settings_text;
  if (std::filesystem::is_regular_file(file, ec) &&
      std::filesystem::file_size(file, ec) <= platform::IniDocument::kMaxBytes && !ec) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    settings_text = text.str();
  }
  platform::IniDocument ini = platform::IniDocument::parse(settings_text);
  return "program=" + identity_of(std::filesystem::read_symlink("/proc/self/exe", ec)) +
         " art=" + identity_of(std::filesystem::path(asset_dir()) / "art.toml") + " generated=" + generated_dir() +
         " data=" + data_dir + " theme=" + setting(ini, "Theme", "Type") + " later=" + setting(ini, "app", "3");
}

}  // namespace app
