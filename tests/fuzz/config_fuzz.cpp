// The configuration's reader on any bytes: the TOML reader is given ASCII
// only, and a configuration is refused with a ConfigError naming its file,
// or its frame rate is one the app runs at.
#include <string>

#include "app/config.hpp"
#include "fuzz_target.hpp"
#include "platform/toml_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string ascii;
  if (!platform::toml_ascii(fuzz::text_of(data, size), ascii))
    for (char c : ascii) fuzz::check(static_cast<unsigned char>(c) < 0x80, "the TOML reader is given ASCII only");
  try {
    core::Config c = app::parse_config(std::string(fuzz::text_of(data, size)), "fuzz.toml");
    fuzz::check(c.frame_rate >= 1 && c.frame_rate <= 240, "a frame rate from 1 to 240");
  } catch (const app::ConfigError& e) {
    fuzz::check(std::string(e.what()).rfind("fuzz.toml:", 0) == 0, "the message names the file");
  }
  return 0;
}
