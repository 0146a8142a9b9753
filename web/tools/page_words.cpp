// Writes the words of the app's pictures for the page's accessible mirror
// (web/mirror.js): what each frame of each strip of the art manifest says,
// and the text of each teaching page, from the same sources the art
// generator sets into the images, so that a screen reader reads the words
// themselves and not a picture of them.
//
//   prayer-page-words ART_TOML CONTENT_DIR VERSES_JSON PAGES_TXT OUT_FILE
//
// The JSON written: {"strips": {NAME: [WORDS per frame]}, "pages": {FILE:
// [[KIND, TEXT]...]}}. A frame's words are a text, or {"page": FILE} for a
// teaching page, or null. A strip's words come from its `labels`, its
// `spoken` name (the icons), its surahs' names or its page's `content`, and
// else its `title` and `subtitle`; a Quran page's (look "quran_page") are
// the verses the viewer's page shows (assets/quran/pages.txt), as the page
// "quran:N". The blocks of a page (assets/content/
// MARKUP.md) are "title", "heading", "text", "item", "note" and "verse".
#include <toml++/toml.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_text.hpp"
#include "platform/toml_text.hpp"

namespace {

using nlohmann::json;

constexpr std::size_t kMaxFileBytes = std::size_t(16) << 20;

std::string read_text(const std::string& path) {
  platform::StoredText file = platform::read_file_text(path, kMaxFileBytes);
  if (!file.exists || !file.error.empty()) throw std::runtime_error("cannot read " + path + " " + file.error);
  return file.text;
}

// A key holding a text or a list of texts, as one text per frame.
std::vector<std::string> texts(const toml::table& t, const char* key, int frames) {
  std::vector<std::string> out;
  if (auto one = t[key].value<std::string>()) out.assign(size_t(frames), *one);
  if (const toml::array* many = t[key].as_array())
    for (const toml::node& n : *many) out.push_back(n.value_or(std::string()));
  return out;
}

class Words {
 public:
  Words(const std::string& content_dir, const std::string& verses_json, const std::string& pages_txt)
      : content_dir_(content_dir), verses_(json::parse(read_text(verses_json))) {
    // "page surah:first-last" a line.
    std::istringstream lines(read_text(pages_txt));
    for (std::string line; std::getline(lines, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream in(line);
      std::string page, reference;
      if (!(in >> page >> reference)) continue;
      std::string surah = reference.substr(0, reference.find(':'));
      pages_["quran:" + page] = json::array({json::array({"title", "سورة " + surah_name(std::stoi(surah))}),
                                             json::array({"verse", verse(reference)})});
      quran_pages_.push_back("quran:" + page);
    }
  }

  json strip(const toml::table& t) {
    int frames = int(t["frames"].value_or(int64_t(1)));
    std::vector<json> out(size_t(frames), nullptr);
    auto fill = [&](const std::vector<std::string>& words, bool page) {
      for (size_t i = 0; i < words.size() && i < out.size(); ++i)
        if (!words[i].empty() && out[i].is_null()) out[i] = page ? json{{"page", add_page(words[i])}} : json(words[i]);
    };
    fill(texts(t, "labels", frames), false);
    fill(texts(t, "spoken", frames), false);
    if (const toml::array* surahs = t["surahs"].as_array()) {
      std::vector<std::string> names;
      for (const toml::node& n : *surahs) names.push_back(t["prefix"].value_or(std::string()) + surah_name(n.value_or(0)));
      fill(names, false);
    }
    fill(texts(t, "content", frames), true);
    if (t["look"].value_or(std::string()) == "quran_page")
      for (size_t i = 0; i < out.size() && i < quran_pages_.size(); ++i) out[i] = json{{"page", quran_pages_[i]}};
    if (auto title = t["title"].value<std::string>()) {
      std::string subtitle = t["subtitle"].value_or(std::string());
      fill(std::vector<std::string>(size_t(frames), subtitle.empty() ? *title : *title + "، " + subtitle), false);
    }
    for (const json& w : out)
      if (!w.is_null()) return out;
    return nullptr;
  }

  const json& pages() const { return pages_; }

 private:
  std::string surah_name(int number) const { return verses_["surahs"][std::to_string(number)]["name"]; }

  std::string add_page(const std::string& file) {
    if (!pages_.contains(file)) pages_[file] = blocks(read_text(content_dir_ + "/" + file));
    return file;
  }

  static std::string without_stars(std::string s) {
    std::string out;
    for (char c : s)
      if (c != '*') out += c;
    return out;
  }

  // "> S:V", "> S:V-W" or "> S:V words A-B": the verses' text, then the
  // surah's name and the verse numbers.
  std::string verse(const std::string& reference) const {
    int surah = 0, first = 0, last = 0, from = 0, to = 0;
    char colon = 0, dash = 0;
    std::istringstream in(reference);
    in >> surah >> colon >> first;
    last = first;
    if (in.peek() == '-') in >> dash >> last;
    std::string word;
    if (in >> word && word == "words") in >> from >> dash >> to;
    const json& s = verses_["surahs"][std::to_string(surah)];
    std::string text;
    for (int v = first; v <= last; ++v) text += (text.empty() ? "" : " ") + s["verses"][std::to_string(v)].get<std::string>();
    if (from > 0) {
      std::istringstream all(text);
      std::vector<std::string> words;
      for (std::string w; all >> w;) words.push_back(w);
      text.clear();
      for (int i = from; i <= to && i <= int(words.size()); ++i) text += (text.empty() ? "" : " ") + words[size_t(i - 1)];
    }
    std::string numbers = std::to_string(first) + (last != first ? "-" + std::to_string(last) : "");
    return text + " (" + s["name"].get<std::string>() + ": " + numbers + ")";
  }

  json blocks(const std::string& text) const {
    json out = json::array();
    std::istringstream lines(text);
    std::string last_kind;
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::string kind, words;
      auto rest = [&](size_t n) { return without_stars(line.substr(std::min(n, line.size()))); };
      if (line.empty() || line[0] == '%' || line == "~" || line == "^") {
        last_kind.clear();
        continue;
      } else if (line.rfind("## ", 0) == 0) {
        kind = "heading", words = rest(3);
      } else if (line.rfind("# ", 0) == 0) {
        kind = "title", words = rest(2);
      } else if (line.rfind("- ", 0) == 0 || line.rfind("+ ", 0) == 0) {
        kind = "item", words = rest(2);
      } else if (line.rfind("! ", 0) == 0) {
        kind = "note", words = rest(2);
      } else if (line.rfind("> ", 0) == 0) {
        kind = "verse", words = verse(line.substr(2));
      } else if (line.rfind(": ", 0) == 0) {
        kind = "text", words = rest(2);
        if (auto bar = words.find(" | "); bar != std::string::npos) words.replace(bar, 3, ": ");
      } else {
        kind = "text", words = rest(0);
        if (last_kind == "text" && !out.empty()) {  // consecutive lines join into one paragraph
          out.back()[1] = out.back()[1].get<std::string>() + " " + words;
          continue;
        }
      }
      out.push_back({kind, words});
      last_kind = kind;
    }
    return out;
  }

  std::string content_dir_;
  json verses_;
  json pages_ = json::object();
  std::vector<std::string> quran_pages_;  // by frame of a Quran page strip
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: prayer-page-words ART_TOML CONTENT_DIR VERSES_JSON PAGES_TXT OUT_FILE\n";
    return 2;
  }
  try {
    std::string ascii;
    if (auto problem = platform::toml_ascii(read_text(argv[1]), ascii))
      throw std::runtime_error(std::string(argv[1]) + ":" + std::to_string(problem->line) + ": " + problem->what);
    toml::table root = toml::parse(std::string_view(ascii), std::string_view(argv[1]));
    Words words(argv[2], argv[3], argv[4]);
    json strips = json::object();
    if (const toml::table* all = root["strip"].as_table())
      for (auto&& [name, entry] : *all)
        if (const toml::table* t = entry.as_table())
          if (json w = words.strip(*t); !w.is_null()) strips[std::string(name.str())] = w;
    std::ofstream out(argv[5]);
    out << json{{"strips", strips}, {"pages", words.pages()}}.dump() << "\n";
    out.close();
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[5]);
  } catch (const std::exception& e) {
    std::cerr << "prayer-page-words: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
