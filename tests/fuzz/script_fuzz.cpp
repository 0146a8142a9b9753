// The automation script's reader on any bytes: a script is refused with a
// ScriptError or read to its end, and a script that passed its check gives
// every command again as the run reads it.
#include <cmath>

#include "app/script.hpp"
#include "fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    app::Script script = app::Script::from_text(std::string(fuzz::text_of(data, size)));
    while (auto c = script.next()) {
      fuzz::check(std::fabs(c->x) <= app::kMaxCoordinate && std::fabs(c->y) <= app::kMaxCoordinate,
                  "coordinates within their bound");
      fuzz::check(c->count >= 0 && c->count <= app::kMaxCount, "counts within their bound");
    }
  } catch (const app::ScriptError&) {
  }
  return 0;
}
