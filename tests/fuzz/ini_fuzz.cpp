// The settings file's reader on any bytes: it never fails, and writing what
// it read and reading that again reaches a fixed point at once.
#include "fuzz_target.hpp"
#include "platform/ini_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::IniDocument doc = platform::IniDocument::parse(fuzz::text_of(data, size));
  std::string once = doc.serialise();
  platform::IniDocument again = platform::IniDocument::parse(once);
  fuzz::check(again.serialise() == once, "parse and serialise reach a fixed point");
  for (const auto& section : doc.sections())
    for (const auto& [key, value] : section.keys)
      fuzz::check(doc.number(section.name, key) == again.number(section.name, key), "numbers survive a round trip");
  return 0;
}
