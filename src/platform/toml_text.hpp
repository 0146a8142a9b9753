// TOML text made safe for the TOML reader. The reader (toml++ 3.3, as
// Debian ships it) tests characters against a table of Unicode blanks that
// is wrong for most characters beyond ASCII: for them it reaches code it
// marks unreachable (undefined behaviour). So it is handed ASCII only:
// every character beyond ASCII is written as its \u or \U escape, which
// means the same within a "..." string, is ignored in a comment, and is an
// error anywhere else, as the character itself would be. A literal '...'
// string takes no escapes, so one holding such a character is refused, as
// is text that is not UTF-8.
//
// The reader also follows dotted keys and nested arrays and tables by
// recursion, so a key of thousands of parts overflows its stack: keys of
// more than kMaxKeyParts parts and nesting deeper than kMaxNesting are
// refused before it sees the text. Every reader of outside TOML (the
// configuration, the art manifest, a pack's pack.toml) goes through here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kMaxKeyParts = 32;
inline constexpr int kMaxNesting = 32;

struct TomlTextProblem {
  int line;  // from 1
  std::string what;
};

// Writes the ASCII form of `text` to `ascii`; or says why it has none.
std::optional<TomlTextProblem> toml_ascii(std::string_view text, std::string& ascii);

}  // namespace platform
