#include "platform/ini_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A line with control characters (other than tabs) is not text: skip it.
bool is_text(std::string_view line) {
  for (unsigned char c : line)
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
  return true;
}

std::optional<double> parse_number(std::string_view v) {
  v = trim(v);
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = trim(v.substr(1, v.size() - 2));
  if (v.empty()) return std::nullopt;
  if (v.front() == '+') v.remove_prefix(1);
  double out = 0;
  auto [end, err] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (err != std::errc() || end != v.data() + v.size() || !std::isfinite(out)) return std::nullopt;
  return out;
}

}  // namespace

std::string format_number(double value) {
  if (!std::isfinite(value)) value = 0;
  char buf[64];
  auto [end, err] = std::to_chars(buf, buf + sizeof buf, value);
  if (err != std::errc()) return "0";
  return std::string(buf, end);
}

IniDocument IniDocument::parse(std::string_view text) {
  IniDocument doc;
  if (text.size() > kMaxBytes) return doc;
  Section* current = nullptr;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = trim(text.substr(pos, nl - pos));
    pos = nl + 1;
    if (line.empty() || line.front() == ';' || line.front() == '#' || !is_text(line)) continue;
    if (line.front() == '[') {
      size_t close = line.find(']');
      std::string_view name = close == std::string_view::npos ? std::string_view() : trim(line.substr(1, close - 1));
      if (name.empty()) {
        current = nullptr;  // keys under a broken header belong nowhere
        continue;
      }
      current = doc.find(name);
      if (!current) current = &doc.sections_.emplace_back(Section{std::string(name), {}});
      continue;
    }
    size_t eq = line.find('=');
    if (!current || eq == std::string_view::npos) continue;
    std::string_view key = trim(line.substr(0, eq));
    std::string_view value = trim(line.substr(eq + 1));
    if (key.empty()) continue;
    auto& keys = current->keys;
    auto it = std::find_if(keys.begin(), keys.end(), [&](auto& kv) { return kv.first == key; });
    if (it == keys.end())
      keys.emplace_back(std::string(key), std::string(value));
    else
      it->second = std::string(value);
  }
  return doc;
}

std::string IniDocument::serialise() const {
  std::string out;
  for (const Section& s : sections_) {
    if (!out.empty()) out += '\n';
    out += '[' + s.name + "]\n";
    for (auto& [k, v] : s.keys) out += k + '=' + v + '\n';
  }
  return out;
}

IniDocument::Section* IniDocument::find(std::string_view name) {
  for (Section& s : sections_)
    if (s.name == name) return &s;
  return nullptr;
}

const IniDocument::Section* IniDocument::find(std::string_view name) const {
  for (const Section& s : sections_)
    if (s.name == name) return &s;
  return nullptr;
}

const std::string* IniDocument::text(std::string_view section, std::string_view key) const {
  const Section* s = find(section);
  if (!s) return nullptr;
  for (auto& [k, v] : s->keys)
    if (k == key) return &v;
  return nullptr;
}

std::optional<double> IniDocument::number(std::string_view section, std::string_view key) const {
  const std::string* v = text(section, key);
  return v ? parse_number(*v) : std::nullopt;
}

void IniDocument::set(std::string_view section, std::string_view key, double value) {
  Section* s = find(section);
  if (!s) s = &sections_.emplace_back(Section{std::string(section), {}});
  for (auto& [k, v] : s->keys)
    if (k == key) {
      v = format_number(value);
      return;
    }
  s->keys.emplace_back(std::string(key), format_number(value));
}

FileIniStorage::FileIniStorage(std::string folder) : folder_(std::move(folder)) {}

bool FileIniStorage::safe_name(const std::string& file) const {
  return !file.empty() && file != "." && file != ".." && file.find('/') == std::string::npos &&
         file.find('\0') == std::string::npos;
}

std::optional<FileIniStorage::Stamp> FileIniStorage::stamp_of(const std::string& path) const {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return Stamp{static_cast<unsigned long long>(st.st_ino), static_cast<unsigned long long>(st.st_size),
               static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

std::string FileIniStorage::read_file(const std::string& file) const {
  if (!safe_name(file)) return {};
  std::string path = folder_ + "/" + file;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<unsigned long long>(st.st_size) > IniDocument::kMaxBytes)
    return {};
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void FileIniStorage::open(const std::string& file) {
  close();
  if (!safe_name(file)) return;
  path_ = folder_ + "/" + file;
  auto stamp = stamp_of(path_);
  if (!(stamp && cached_stamp_ && *stamp == *cached_stamp_ && cached_path_ == path_)) {
    cached_text_ = stamp ? read_file(file) : std::string();
    cached_doc_ = IniDocument::parse(cached_text_);
    cached_path_ = path_;
    cached_stamp_ = stamp;
  }
  doc_ = cached_doc_;
  on_disk_ = cached_text_;
  changed_ = false;
}

double FileIniStorage::read(const std::string& section, const std::string& key, double fallback) {
  if (path_.empty()) return fallback;
  return doc_.number(section, key).value_or(fallback);
}

void FileIniStorage::write(const std::string& section, const std::string& key, double value) {
  if (path_.empty()) return;
  doc_.set(section, key, value);
  changed_ = true;
}

void FileIniStorage::close() {
  if (path_.empty()) return;
  std::string path = std::exchange(path_, {});
  if (!changed_) return;
  std::string text = doc_.serialise();
  if (text == on_disk_) return;
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      std::remove(temp.c_str());
      return;  // a failed write is ignored; the old file stays
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return;
  }
  ++disk_writes_;
  cached_path_ = path;
  cached_stamp_ = stamp_of(path);
  cached_doc_ = doc_;
  cached_text_ = std::move(text);
}

}  // namespace platform
