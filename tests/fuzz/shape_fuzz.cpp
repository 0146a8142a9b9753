// UTF-8 decoding, Arabic shaping and the --shape command on any bytes: the
// command writes one line for each line read, decoding stops exactly at its
// error offset, and what shaping gives encodes to UTF-8 that decodes back.
#include <algorithm>
#include <sstream>
#include <string>

#include "fuzz_target.hpp"
#include "platform/utf8.hpp"
#include "text/arabic.hpp"
#include "text/shape_command.hpp"

namespace {

void decode_and_shape(std::string_view bytes) {
  std::u32string decoded, again;
  platform::Utf8Status status = platform::decode_utf8(bytes, decoded);
  fuzz::check(status.ok || status.error_offset < bytes.size(), "the error offset lies within the input");
  // What comes before the error is valid and decodes to the same text.
  std::string_view valid = status.ok ? bytes : bytes.substr(0, status.error_offset);
  fuzz::check(platform::decode_utf8(valid, again).ok && again == decoded, "the valid part decodes alone");

  std::u32string shaped = text::adjust_arabic_text(decoded);
  std::string encoded = platform::encode_utf8(shaped);
  fuzz::check(platform::decode_utf8(encoded, again).ok, "shaped text encodes to valid UTF-8");
}

void shape_command(std::string_view bytes) {
  std::istringstream in{std::string(bytes)};
  std::ostringstream out, err;
  int status = text::run_shape_command(in, out, err);
  fuzz::check(status == 0 || status == 1, "the command exits 0 or 1");
  size_t lines = std::count(bytes.begin(), bytes.end(), '\n') + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
  std::string written = out.str();
  fuzz::check(size_t(std::count(written.begin(), written.end(), '\n')) == lines, "one output line per input line");
  fuzz::check((status == 1) == !err.str().empty(), "errors are said exactly when the status says so");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes = fuzz::text_of(data, size);
  decode_and_shape(bytes);
  shape_command(bytes);
  return 0;
}
