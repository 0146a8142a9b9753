// The screen layout reader on any bytes: a layout is refused with a
// LayoutError naming its file, or every placement has a known type and
// coordinates within their bound.
#include <cmath>
#include <string>

#include "app/wiring.hpp"
#include "fuzz_target.hpp"
#include "runtime/layout.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto placements = rt::parse_layout(fuzz::text_of(data, size), "fuzz.txt", app::type_named);
    for (const rt::Placement& p : placements)
      fuzz::check(std::fabs(p.x) <= 1e6 && std::fabs(p.y) <= 1e6, "coordinates within their bound");
  } catch (const rt::LayoutError& e) {
    fuzz::check(std::string(e.what()).rfind("fuzz.txt:", 0) == 0, "the message names the file");
  }
  return 0;
}
