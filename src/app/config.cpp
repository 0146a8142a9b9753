#include "app/config.hpp"

#include <sys/stat.h>
#include <toml++/toml.h>


#include "app/paths.hpp"
#include "platform/file_text.hpp"
#include "platform/toml_text.hpp"

namespace app {
namespace {

constexpr std::size_t kMaxConfigBytes = std::size_t(1) << 20;

[[noreturn]] void fail(const std::string& source, const toml::node& at, const std::string& what) {
  throw ConfigError(source + ":" + std::to_string(at.source().begin.line) + ": " + what);
}

std::string text_of(const std::string& source, const toml::node& n, const std::string& key) {
  auto v = n.value<std::string>();
  if (!v || !n.is_string()) fail(source, n, key + " must be a text in quotes");
  return *v;
}

}  // namespace

core::Config parse_config(const std::string& text, const std::string& source, const core::Config& base) {
  std::string ascii;
  // Later errors take their line from the parser, which sees ascii and not text, so they point at
  // the right place only while toml_ascii keeps the line breaks where they were.
  if (auto problem = platform::toml_ascii(text, ascii))
    throw ConfigError(source + ":" + std::to_string(problem->line) + ": " + problem->what);
  toml::table root;
  try {
    root = toml::parse(ascii, source);
  } catch (const toml::parse_error& e) {
    throw ConfigError(source + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description()));
  }
  // Settings go into a copy, so keys the text leaves out keep the base's value, and an error
  // halfway leaves the base untouched.
  core::Config c = base;
  for (auto&& [key, node] : root) {
    std::string k(key.str());
    if (k == "frame_rate") {
      auto fps = node.value<double>();
      // The range test is written as a negation so that nan, which TOML allows as a number, is
      // refused: both comparisons are false for it. A whole number such as 60 is accepted as well
      // as 59.94.
      if (!fps || !(*fps >= 1 && *fps <= 240)) fail(source, node, "frame_rate must be a number from 1 to 240");
      c.frame_rate = *fps;
    } else if (k == "web_page") {
      c.web_page = text_of(source, node, k);
    } else if (k == "ads") {
      const toml::table* ads = node.as_table();
      if (!ads) fail(source, node, "[ads] must be a section");
      for (auto&& [akey, anode] : *ads) {
        std::string a(akey.str());
        if (a == "answer_after_ms") {
          // Only an integer is read as one: the reader's conversion of a
          // large float to an integer is undefined.
          const toml::value<int64_t>* ms = anode.as_integer();
          if (!ms || ms->get() < 0 || ms->get() > 10000)
            fail(source, anode, "ads.answer_after_ms must be a whole number from 0 to 10000");
          c.ads.answer_after_ms = static_cast<int>(ms->get());
          continue;
        }
        if (a == "headless_test_service") {
          // value<bool>() also converts an integer, so is_boolean() is what refuses a setting
          // written as 1.
          auto on = anode.value<bool>();
          if (!on || !anode.is_boolean()) fail(source, anode, "ads.headless_test_service must be true or false");
          c.ads.headless_test_service = *on;
          continue;
        }
        std::string* field = a == "application_id"    ? &c.ads.application_id
                             : a == "banner_unit"     ? &c.ads.banner_unit
                             : a == "fullscreen_unit" ? &c.ads.fullscreen_unit
                             : a == "second_unit"     ? &c.ads.second_unit
                             : a == "test_device"     ? &c.ads.test_device
                                                      : nullptr;
        // Tested before the value is read, so an unknown key is reported as unknown whatever type
        // its value has.
        if (!field) fail(source, anode, "unknown setting ads." + a);
        *field = text_of(source, anode, "ads." + a);
      }
    } else {
      fail(source, node, "unknown setting " + k);
    }
  }
  return c;
}

core::Config load_config(const std::string& path, const core::Config& base) {
  platform::StoredText file = platform::read_file_text(path, kMaxConfigBytes);
  if (!file.exists) throw ConfigError(path + ":0: cannot be read (No such file or directory)");
  if (!file.error.empty()) throw ConfigError(path + ":0: cannot be read: " + file.error);
  return parse_config(file.text, path, base);
}

core::Config load_run_config(const std::optional<std::string>& given) {
  std::string example = example_config_path(), chosen = given.value_or(default_config_path());
  struct stat st {};
  // The example is read first even when another file was named, so an error in it stops the run
  // either way.
  core::Config base = ::stat(example.c_str(), &st) == 0 ? load_config(example) : core::Config{};
  // Paths are compared as text. Two spellings of one file only cause it to be laid over itself,
  // which gives the same result.
  return chosen == example ? base : load_config(chosen, base);
}

}  // namespace app
