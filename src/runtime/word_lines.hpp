// Line-oriented text files (screen layouts, automation scripts): one entry
// a line, "#" starts a comment, words are separated by blanks.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct WordLine {
  int number;                           // from 1
  std::string_view text;                // without its comment and line end
  std::vector<std::string_view> words;  // never empty
};

// One line (without its "\n") split into words; nothing when it holds none.
std::optional<WordLine> word_line(std::string_view line, int number);

// Everything left in the stream; nothing when reading it fails (a folder
// opened as a file reads as an error, not as empty).
std::optional<std::string> read_all(std::istream& in);

// The lines that hold at least one word.
std::vector<WordLine> word_lines(std::string_view text);

// The finite number a whole word spells, if it spells one.
std::optional<double> parse_number(std::string_view word);

// A word as a message shows it: at most its first kShownBytes bytes, cut
// between two UTF-8 characters and marked "...", so that a huge bad word
// gives a short message.
inline constexpr std::size_t kShownBytes = 40;
std::string shown_word(std::string_view word);
// The shown word in single quotes.
inline std::string quoted_word(std::string_view word) { return "'" + shown_word(word) + "'"; }
// "a, b, c", for messages that say what is allowed.
std::string comma_list(const std::vector<std::string>& words);

}  // namespace rt
