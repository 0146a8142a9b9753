// Line-oriented text files (screen layouts, automation scripts): one entry
// a line, "#" starts a comment, words are separated by blanks.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace rt {

struct WordLine {
  int number;                           // from 1
  std::string_view text;                // without its comment and line end
  std::vector<std::string_view> words;  // never empty
};

// The lines that hold at least one word.
std::vector<WordLine> word_lines(std::string_view text);

// The finite number a whole word spells, if it spells one.
std::optional<double> parse_number(std::string_view word);

}  // namespace rt
