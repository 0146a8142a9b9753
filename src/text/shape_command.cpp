#include "text/shape_command.hpp"

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/utf8.hpp"
#include "text/arabic.hpp"

namespace text {

int run_shape_command(std::istream& in, std::ostream& out, std::ostream& err) {
  int status = 0;
  std::string line, shaped_bytes;
  std::u32string decoded, shaped;
  // A last line without a newline is still a line; every output line ends
  // with "\n".
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    // A line ending "\r\n" is shaped without its "\r": kept, the carriage
    // return would be a character of the text and move to the front of
    // the drawing order.
    std::string_view bytes = line;
    if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);

    shaped_bytes.clear();
    const platform::Utf8Status decoding = platform::decode_utf8(bytes, decoded);
    if (decoding.ok) {
      adjust_arabic_text(decoded, shaped);
      platform::append_utf8(shaped, shaped_bytes);
    } else {
      err << "line " << number << ": invalid UTF-8 at byte " << decoding.error_offset + 1 << '\n';
      status = 1;
    }
    out << shaped_bytes << '\n';
    if (!out) break;
  }
  // Output that cannot be written (a full disk) is an error too.
  if (!out.flush()) {
    err << "cannot write the shaped lines to the output\n";
    return 1;
  }
  return status;
}

}  // namespace text
