// The art manifest's reader on any bytes: a manifest is refused with an
// ArtError naming its file, or every strip it holds can be looked up by
// name and placed.
#include <string>

#include "fuzz_target.hpp"
#include "platform/art.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto art = platform::ArtManifest::parse(fuzz::text_of(data, size), "fuzz.toml");
    for (const platform::Strip& s : art.strips()) {
      platform::StripId id = art.strip_id(s.name);
      fuzz::check(id != platform::kNoStrip && art.strip(id).name == s.name, "a strip is found by its name");
      fuzz::check(s.frames >= 1, "a strip has a frame");
      platform::placed_mask(s, 0, 0);
    }
  } catch (const platform::ArtError& e) {
    fuzz::check(std::string(e.what()).rfind("fuzz.toml", 0) == 0, "the message names the file");
  }
  return 0;
}
