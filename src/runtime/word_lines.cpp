/*
 * Splits text into numbered lines and words, and shapes words for messages. word_lines cuts the
 * text at newlines and hands each piece to word_line, which drops the comment and splits the rest.
 * The results are views into the caller's text, so that text must outlive them.
 */
#include "runtime/word_lines.hpp"

#include <istream>

#include "platform/decimal.hpp"

namespace rt {
namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::optional<WordLine> word_line(std::string_view line, int number) {
  // A # ends the line even inside a word: "A#b" leaves the one word "A".
  if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  WordLine w{number, line, {}};
  for (size_t i = 0; i < line.size();) {
    while (i < line.size() && blank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !blank(line[i])) ++i;
    if (i > start) w.words.push_back(line.substr(start, i - start));
  }
  if (w.words.empty()) return std::nullopt;
  return w;
}

std::optional<std::string> read_all(std::istream& in) {
  std::string text;
  char buffer[1 << 14];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) text.append(buffer, size_t(in.gcount()));
  // End of input also stops the loop, after the last short block is appended, so bad() alone tells
  // a failure.
  if (in.bad()) return std::nullopt;
  return text;
}

std::vector<WordLine> word_lines(std::string_view text) {
  std::vector<WordLine> out;
  int number = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    // The number goes up for blank and comment lines too, so it matches the line in the file.
    if (auto w = word_line(line, ++number)) out.push_back(std::move(*w));
  }
  return out;
}

std::optional<double> parse_number(std::string_view word) { return platform::parse_decimal(word); }

std::string shown_word(std::string_view word) {
  if (word.size() <= kShownBytes) return std::string(word);
  // word[cut] is the first byte left out; while it continues a character, cut moves back. With a
  // two-byte character at offsets 39 and 40, cut ends at 39 and the character is dropped whole.
  size_t cut = kShownBytes;
  while (cut > 0 && continuation_byte(word[cut])) --cut;
  return std::string(word.substr(0, cut)) + "...";
}

std::string comma_list(const std::vector<std::string>& words) {
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) out += (i ? ", " : "") + words[i];
  return out;
}

}  // namespace rt
