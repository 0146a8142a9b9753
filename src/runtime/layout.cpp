/*
 * Turns layout text into the placements a screen creates. load_layout reads the file and hands its
 * text to parse_layout, which works line by line and resolves type names through the caller's
 * lookup. The first bad line throws LayoutError, so the caller gets a whole layout or none.
 */
#include "runtime/layout.hpp"

#include <cmath>

#include "platform/file_text.hpp"

#include "runtime/word_lines.hpp"

namespace rt {

constexpr std::size_t kMaxLayoutBytes = std::size_t(1) << 20;
namespace {

// Values must lie within 1e6 of zero, ends included, so a depth that passes also fits the cast to
// int below.
std::optional<double> coordinate(std::string_view s) {
  auto v = parse_number(s);
  return v && std::fabs(*v) <= 1e6 ? v : std::nullopt;
}

}  // namespace

std::vector<Placement> parse_layout(std::string_view text, const std::string& file, const TypeLookup& lookup) {
  std::vector<Placement> out;
  for (const WordLine& line : word_lines(text)) {
    const auto& w = line.words;
    auto fail = [&](const std::string& problem) {
      throw LayoutError(file + ":" + std::to_string(line.number) + ": " + problem);
    };
    if (w.size() < 3 || w.size() > 4) fail("expected \"TYPE X Y [depth=N]\"");
    auto type = lookup(w[0]);
    if (!type) fail("unknown object type " + quoted_word(w[0]));
    Placement p{*type, 0, 0, std::nullopt};
    auto x = coordinate(w[1]), y = coordinate(w[2]);
    if (!x) fail("x " + quoted_word(w[1]) + " is not a number");
    if (!y) fail("y " + quoted_word(w[2]) + " is not a number");
    p.x = *x;
    p.y = *y;
    if (w.size() == 4) {
      std::string_view d = w[3];
      // substr(6) runs only once the prefix has matched, so a short word cannot make it throw.
      // "depth=-50" gives -50; "depth=2.5" fails, as its floor is 2.
      auto depth = d.substr(0, 6) == "depth=" ? coordinate(d.substr(6)) : std::nullopt;
      if (!depth || *depth != std::floor(*depth)) fail("expected depth=N, found " + quoted_word(d));
      p.depth = static_cast<int>(*depth);
    }
    out.push_back(p);
  }
  return out;
}

std::vector<Placement> load_layout(const std::string& path, const TypeLookup& lookup) {
  platform::StoredText file = platform::read_file_text(path, kMaxLayoutBytes);
  if (!file.exists) throw LayoutError(path + ":0: cannot be read (there is no such file)");
  if (!file.error.empty()) throw LayoutError(path + ":0: cannot be read: " + file.error);
  return parse_layout(file.text, path, lookup);
}

}  // namespace rt
