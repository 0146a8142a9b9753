#include "platform/toml_text.hpp"

#include <cstdio>
#include <string>

#include "platform/utf8.hpp"

namespace platform {
namespace {

// Where a character stands in TOML's lexical structure.
enum class In { text, comment, basic, multi_line_basic, literal, multi_line_literal };

// Walks the decoded text once, following comments and strings by their
// ASCII delimiters, and writes each character or its escape.
class Escaper {
 public:
  Escaper(const std::u32string& text, std::string& out) : t_(text), out_(out) {}

  std::optional<TomlTextProblem> run() {
    out_.clear();
    out_.reserve(t_.size());
    if (!t_.empty() && t_[0] == 0xFEFF) ++i_;  // a byte order mark
    while (i_ < t_.size()) {
      if (t_[i_] >= 0x80) {
        if (in_ == In::literal || in_ == In::multi_line_literal)
          return problem("a character beyond ASCII in a '...' string; write it in \"double quotes\"");
        if (escape_next_ && (in_ == In::basic || in_ == In::multi_line_basic))
          return problem("a backslash before a character beyond ASCII");
        write_escape(t_[i_++]);
        escape_next_ = false;
      } else {
        char c = static_cast<char>(t_[i_]);
        if (c == '\n') dots_ = 0;
        if (in_ == In::text)
          if (auto p = bound(c)) return p;
        follow(c);
      }
    }
    return std::nullopt;
  }

 private:
  bool at(const char* s) const {
    for (size_t k = 0; s[k]; ++k)
      if (i_ + k >= t_.size() || t_[i_ + k] != char32_t(static_cast<unsigned char>(s[k]))) return false;
    return true;
  }
  TomlTextProblem problem(std::string what) const { return {line_, std::move(what)}; }
  void write_escape(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, c <= 0xFFFF ? "\\u%04X" : "\\U%08X", static_cast<unsigned>(c));
    out_ += buffer;
  }
  void copy(size_t n) {
    for (size_t k = 0; k < n && i_ < t_.size(); ++k, ++i_) {
      if (t_[i_] == '\n') ++line_;
      out_ += static_cast<char>(t_[i_]);
    }
  }
  // The closing three quotes, and up to two more before them that belong
  // to the string.
  void close_multi_line(char quote) {
    size_t extra = 0;
    while (extra < 2 && i_ + 3 + extra < t_.size() && t_[i_ + 3 + extra] == char32_t(quote)) ++extra;
    copy(3 + extra);
    in_ = In::text;
  }
  // Outside strings and comments: the parts of the key being read (dots
  // since the last place a key or value begins) and the arrays and inline
  // tables open.
  std::optional<TomlTextProblem> bound(char c) {
    if (c == '.' && ++dots_ >= kMaxKeyParts)
      return problem("a dotted key of more than " + std::to_string(kMaxKeyParts) + " parts");
    if (c == '\n' || c == '=' || c == ',' || c == '[' || c == ']' || c == '{' || c == '}') dots_ = 0;
    if ((c == '[' || c == '{') && ++depth_ > kMaxNesting)
      return problem("arrays or tables nested more than " + std::to_string(kMaxNesting) + " deep");
    if ((c == ']' || c == '}') && depth_ > 0) --depth_;
    return std::nullopt;
  }

  void follow(char c) {
    switch (in_) {
      case In::text:
        if (c == '#')
          in_ = In::comment;
        else if (at("\"\"\"") || at("'''")) {
          in_ = c == '"' ? In::multi_line_basic : In::multi_line_literal;
          return copy(3);
        } else if (c == '"')
          in_ = In::basic;
        else if (c == '\'')
          in_ = In::literal;
        break;
      case In::comment:
        if (c == '\n') in_ = In::text;
        break;
      case In::basic:
      case In::literal:
        if (c == '\n' || (c == (in_ == In::basic ? '"' : '\'') && !escape_next_)) in_ = In::text;
        break;
      case In::multi_line_basic:
        if (!escape_next_ && at("\"\"\"")) return close_multi_line('"');
        break;
      case In::multi_line_literal:
        if (at("'''")) return close_multi_line('\'');
        break;
    }
    bool backslash = c == '\\' && !escape_next_ && (in_ == In::basic || in_ == In::multi_line_basic);
    copy(1);
    escape_next_ = backslash;
  }

  const std::u32string& t_;
  std::string& out_;
  size_t i_ = 0;
  int line_ = 1;
  In in_ = In::text;
  bool escape_next_ = false;  // the last character was a backslash that escapes this one
  int dots_ = 0, depth_ = 0;
};

}  // namespace

std::optional<TomlTextProblem> toml_ascii(std::string_view text, std::string& ascii) {
  std::u32string decoded;
  Utf8Status status = decode_utf8(text, decoded);
  if (!status.ok) {
    int line = 1;
    // The decoded text stops at the error, so lines are counted in the original bytes.
    for (size_t k = 0; k < status.error_offset; ++k) line += text[k] == '\n';
    return TomlTextProblem{line, "the text is not UTF-8"};
  }
  return Escaper(decoded, ascii).run();
}

}  // namespace platform
