#include "runtime/layout.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace rt {
namespace {

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

std::optional<double> number(std::string_view s) {
  double v = 0;
  auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (err != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || std::fabs(v) > 1e6) return std::nullopt;
  return v;
}

}  // namespace

std::vector<Placement> parse_layout(std::string_view text, const std::string& file, const TypeLookup& lookup) {
  std::vector<Placement> out;
  int line_no = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++line_no;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto w = words(line);
    if (w.empty()) continue;
    auto fail = [&](const std::string& problem) {
      throw LayoutError(file + ":" + std::to_string(line_no) + ": " + problem);
    };
    if (w.size() < 3 || w.size() > 4) fail("expected \"TYPE X Y [depth=N]\"");
    auto type = lookup(w[0]);
    if (!type) fail("unknown object type '" + std::string(w[0]) + "'");
    Placement p{*type, 0, 0, std::nullopt};
    auto x = number(w[1]), y = number(w[2]);
    if (!x) fail("x '" + std::string(w[1]) + "' is not a number");
    if (!y) fail("y '" + std::string(w[2]) + "' is not a number");
    p.x = *x;
    p.y = *y;
    if (w.size() == 4) {
      std::string_view d = w[3];
      auto depth = d.substr(0, 6) == "depth=" ? number(d.substr(6)) : std::nullopt;
      if (!depth || *depth != std::floor(*depth)) fail("expected depth=N, found '" + std::string(d) + "'");
      p.depth = static_cast<int>(*depth);
    }
    out.push_back(p);
  }
  return out;
}

std::vector<Placement> load_layout(const std::string& path, const TypeLookup& lookup) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LayoutError(path + ":0: cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return parse_layout(text.str(), path, lookup);
}

}  // namespace rt
