#pragma once

// UTF-8 at the edges of the app: bytes from outside are decoded to code
// points once, and shaped text is encoded back for output.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The outcome of decoding: valid, or the offset of the first byte of the
// first sequence that is not well-formed UTF-8.
struct Utf8Status {
  bool ok = true;
  std::size_t error_offset = 0;
};

// Decodes `bytes` into `out`, replacing its content. Overlong forms,
// surrogates, code points above U+10FFFF, truncated sequences, stray
// continuation bytes and the bytes C0, C1 and F5 to FF are invalid; on the
// first of them decoding stops, and `out` holds what came before it.
Utf8Status decode_utf8(std::string_view bytes, std::u32string& out);
// The same, returning the text decoded (up to an invalid byte, if any).
std::u32string decoded_utf8(std::string_view bytes);

// Appends the UTF-8 form of `text` to `out`. A value that is not a Unicode
// scalar value (a surrogate, or above U+10FFFF) is written as U+FFFD.
void append_utf8(std::u32string_view text, std::string& out);

std::string encode_utf8(std::u32string_view text);

// Outside text as a message line may show it on a terminal: control
// characters (a newline, an escape sequence), the bidirectional controls
// and bytes that are not UTF-8 are written as \xNN or \u{N}; the rest, the
// Arabic of a description among it, stays as it is.
std::string escaped_for_terminal(std::string_view text);

}  // namespace platform
