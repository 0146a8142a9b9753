#include "platform/utf8.hpp"

#include <cstdio>

namespace platform {
namespace {

// What a lead byte announces: the length of its sequence, the payload bits
// it carries, and the range allowed for the byte after it. Narrowing that
// second byte is what rules out overlong forms, surrogates and code points
// above U+10FFFF; later continuation bytes are always 80 to BF.
struct Lead {
  std::size_t length = 0;  // 0: the byte cannot start a sequence
  char32_t bits = 0;
  unsigned char second_min = 0x80;
  unsigned char second_max = 0xBF;
};

Lead lead_of(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, b & 0x1Fu, 0x80, 0xBF};
  if (b == 0xE0) return {3, b & 0x0Fu, 0xA0, 0xBF};  // no overlong 3-byte forms
  if (b == 0xED) return {3, b & 0x0Fu, 0x80, 0x9F};  // no surrogates
  if (b >= 0xE1 && b <= 0xEF) return {3, b & 0x0Fu, 0x80, 0xBF};
  if (b == 0xF0) return {4, b & 0x07u, 0x90, 0xBF};  // no overlong 4-byte forms
  if (b >= 0xF1 && b <= 0xF3) return {4, b & 0x07u, 0x80, 0xBF};
  if (b == 0xF4) return {4, b & 0x07u, 0x80, 0x8F};  // nothing above U+10FFFF
  return {};                                         // continuation bytes, C0 and C1 (overlong), F5 to FF
}

}  // namespace

std::u32string decoded_utf8(std::string_view bytes) {
  std::u32string out;
  decode_utf8(bytes, out);
  return out;
}

Utf8Status decode_utf8(std::string_view bytes, std::u32string& out) {
  out.clear();
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    if (first < 0x80) {
      out.push_back(first);
      ++i;
      continue;
    }
    const Lead lead = lead_of(first);
    if (lead.length == 0 || bytes.size() - i < lead.length) return {false, i};
    char32_t c = lead.bits;
    for (std::size_t k = 1; k < lead.length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      const unsigned char min = k == 1 ? lead.second_min : 0x80;
      const unsigned char max = k == 1 ? lead.second_max : 0xBF;
      if (next < min || next > max) return {false, i};
      c = (c << 6) | (next & 0x3Fu);
    }
    out.push_back(c);
    i += lead.length;
  }
  return {};
}

void append_utf8(std::u32string_view text, std::string& out) {
  for (char32_t c : text) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  append_utf8(text, out);
  return out;
}

namespace {

// C0 and C1 controls, delete, the line and paragraph separators and the
// bidirectional embeddings, overrides and isolates.
bool needs_escape(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

}  // namespace

std::string escaped_for_terminal(std::string_view text) {
  std::string out;
  char buffer[16];
  while (!text.empty()) {
    std::u32string decoded;
    Utf8Status status = decode_utf8(text, decoded);
    for (char32_t c : decoded) {
      if (!needs_escape(c)) {
        append_utf8(std::u32string_view(&c, 1), out);
        continue;
      }
      std::snprintf(buffer, sizeof buffer, c < 0x100 ? "\\x%02X" : "\\u{%X}", unsigned(c));
      out += buffer;
    }
    if (status.ok) break;
    std::snprintf(buffer, sizeof buffer, "\\x%02X", unsigned(static_cast<unsigned char>(text[status.error_offset])));
    out += buffer;
    text.remove_prefix(status.error_offset + 1);
  }
  return out;
}

}  // namespace platform
