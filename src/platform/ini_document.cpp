/*
 * Parses INI text into sections of keys and writes them back in the order in which they first
 * appeared. Sections and keys are each kept in a list with a map from name to position; section
 * and put add to both together, which keeps the positions right. Parsing is lenient: lines it
 * cannot use are skipped, and neither they nor comments come back from serialise. Values stay text
 * until number is asked for one.
 */
#include "platform/ini_document.hpp"

#include <cmath>

#include "platform/decimal.hpp"

namespace platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// '\r' goes only from the end, where a CRLF line leaves it after the split at '\n'.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A line with control characters (other than tabs) is not text: skip it.
bool is_text(std::string_view line) {
  // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and pass for control
  // characters.
  for (unsigned char c : line)
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
  return true;
}

// 12, +12 and " 12 " in quotes all give 12; the '+' is taken off because parse_decimal refuses it.
std::optional<double> parse_number(std::string_view v) {
  v = trim(v);
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = trim(v.substr(1, v.size() - 2));
  if (v.empty()) return std::nullopt;
  if (v.front() == '+') v.remove_prefix(1);
  return parse_decimal(v);
}

}  // namespace

std::string format_number(double value) {
  // NaN and infinities are stored as 0, since parse_decimal reads only finite numbers back.
  if (!std::isfinite(value)) value = 0;
  std::string text = shortest_decimal(value);
  return text.empty() ? "0" : text;
}

IniDocument IniDocument::parse(std::string_view text) {
  IniDocument doc;
  // Left in place, the mark would stand before the first '[', and the keys under that header would
  // be lost.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  Section* current = nullptr;
  size_t pos = 0;
  // A last line without '\n' ends at text.size(), which puts pos one past it and stops the loop.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = trim(text.substr(pos, nl - pos));
    pos = nl + 1;
    if (line.empty() || line.front() == ';' || line.front() == '#' || !is_text(line)) continue;
    if (line.front() == '[') {
      size_t close = line.find(']');
      std::string_view name = close == std::string_view::npos ? std::string_view() : trim(line.substr(1, close - 1));
      // Keys under a broken header belong nowhere.
      current = name.empty() ? nullptr : &doc.section(name);
      continue;
    }
    // The first '=' splits the line, so a=b=c is key a with value b=c. For a repeated key the last
    // value wins, in the first one's place.
    size_t eq = line.find('=');
    if (!current || eq == std::string_view::npos) continue;
    std::string_view key = trim(line.substr(0, eq));
    if (!key.empty()) put(*current, key, trim(line.substr(eq + 1)));
  }
  return doc;
}

std::string IniDocument::serialise() const {
  std::string out;
  for (const Section& s : sections_) {
    if (!out.empty()) out += '\n';
    out.append("[").append(s.name).append("]\n");
    for (auto& [k, v] : s.keys) out.append(k).append("=").append(v).append("\n");
  }
  return out;
}

// Finds the section or adds an empty one. Callers here finish with the reference before they ask
// for another section, as adding one may move the rest.
IniDocument::Section& IniDocument::section(std::string_view name) {
  auto [it, fresh] = section_at_.try_emplace(std::string(name), sections_.size());
  if (fresh) sections_.push_back(Section{std::string(name), {}});
  return sections_[it->second];
}

const IniDocument::Section* IniDocument::find(std::string_view name) const {
  auto it = section_at_.find(name);
  return it == section_at_.end() ? nullptr : &sections_[it->second];
}

// True when the document changed: a new key counts even with an empty value, an equal value does
// not.
bool IniDocument::put(Section& section, std::string_view key, std::string_view value) {
  auto [it, fresh] = section.key_at.try_emplace(std::string(key), section.keys.size());
  if (fresh) {
    section.keys.emplace_back(std::string(key), std::string(value));
    return true;
  }
  std::string& old = section.keys[it->second].second;
  if (old == value) return false;
  old = value;
  return true;
}

// Null means that the section or key is absent; a key with no value gives an empty string. Unlike
// section, this adds nothing.
const std::string* IniDocument::text(std::string_view section, std::string_view key) const {
  const Section* s = find(section);
  if (!s) return nullptr;
  auto it = s->key_at.find(key);
  return it == s->key_at.end() ? nullptr : &s->keys[it->second].second;
}

std::optional<double> IniDocument::number(std::string_view section, std::string_view key) const {
  const std::string* v = text(section, key);
  return v ? parse_number(*v) : std::nullopt;
}

// The comparison is between texts, so setting 5 over a stored "5.0" writes "5" and counts as a
// change.
bool IniDocument::set(std::string_view section_name, std::string_view key, double value) {
  return put(section(section_name), key, format_number(value));
}

// A line break in the value would start a line of its own once serialised, so control characters,
// tabs included, are dropped. The trim matches parse, so the value reads back the same.
bool IniDocument::set_text(std::string_view section_name, std::string_view key, std::string_view value) {
  std::string kept;
  for (char c : value)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) kept += c;
  return put(section(section_name), key, trim(kept));
}

// Values in changes win; sections and keys found only here stay, and new ones go to the end.
void IniDocument::apply(const IniDocument& changes) {
  for (const Section& s : changes.sections_) {
    Section& here = section(s.name);
    for (auto& [k, v] : s.keys) put(here, k, v);
  }
}

}  // namespace platform
