#include "runtime/word_lines.hpp"

#include "platform/decimal.hpp"

namespace rt {
namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::vector<WordLine> word_lines(std::string_view text) {
  std::vector<WordLine> out;
  int number = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++number;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    while (!line.empty() && blank(line.back())) line.remove_suffix(1);
    WordLine w{number, line, {}};
    for (size_t i = 0; i < line.size();) {
      while (i < line.size() && blank(line[i])) ++i;
      size_t start = i;
      while (i < line.size() && !blank(line[i])) ++i;
      if (i > start) w.words.push_back(line.substr(start, i - start));
    }
    if (!w.words.empty()) out.push_back(std::move(w));
  }
  return out;
}

std::optional<double> parse_number(std::string_view word) { return platform::parse_decimal(word); }

}  // namespace rt
