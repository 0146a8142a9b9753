/*
 * Parses tab-separated lines into a lookup by name and a list of files in line order, then answers
 * queries from them. Loading reads the whole file and goes through the same parser.
 */
#include "platform/web/sound_list.hpp"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace platform::web {
namespace {

std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> out;
  // Each tab closes a field and whatever follows the last tab is one more, so a line ending in a
  // tab has an empty last field. The fields are views into the line's text, which must outlive
  // them.
  for (size_t tab; (tab = line.find('\t')) != std::string_view::npos; line.remove_prefix(tab + 1))
    out.push_back(line.substr(0, tab));
  out.push_back(line);
  return out;
}

// A length in seconds: a finite number, not below 0.
bool read_seconds(std::string_view text, double& seconds) {
  // strtod needs a terminated string, which a view does not promise. The end check then refuses
  // trailing characters, such as the s in 1.5s.
  std::string copy(text);
  char* end = nullptr;
  seconds = std::strtod(copy.c_str(), &end);
  return !copy.empty() && end == copy.c_str() + copy.size() && std::isfinite(seconds) && seconds >= 0;
}

}  // namespace

SoundList SoundList::parse(std::string_view text, const std::string& folder_url) {
  SoundList list;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline has end at npos; end + 1 would wrap to 0, remove nothing and
    // loop forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string_view> f = fields_of(line);
    double seconds = 0;
    if (f.size() != 3 || f[0].empty() || f[2].empty() || !read_seconds(f[1], seconds)) continue;
    Entry entry{folder_url + std::string(f[2]), seconds};
    // The first line for a name wins: emplace leaves an existing entry alone, and files_ grows
    // only when a name is new, so a duplicate appears in neither.
    if (list.by_name_.emplace(std::string(f[0]), entry).second) list.files_.push_back(entry);
  }
  return list;
}

SoundList SoundList::load(const std::string& path, const std::string& folder_url) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), folder_url);
}

const SoundList::Entry* SoundList::entry(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : &it->second;
}

std::optional<SoundFile> SoundList::find(const std::string& name) const {
  const Entry* e = entry(name);
  if (!e) {
    if (said_.insert(name).second) std::cerr << "prayer-app: sound " << name << " has no file on the site\n";
    return std::nullopt;
  }
  return SoundFile{e->url, e->seconds};
}

}  // namespace platform::web
