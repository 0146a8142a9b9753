// The text of a settings file: a small INI text (sections in brackets,
// then "key=value" lines), read leniently.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// An INI text in memory. Sections and keys keep the order in which they
// first appear; a repeated key keeps its last value.
class IniDocument {
  // Names found by their text: a look-up by a string_view makes no string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  using Places = std::unordered_map<std::string, size_t, NameHash, std::equal_to<>>;

 public:
  // Texts larger than this are neither read nor replaced, so an absurd file
  // can neither exhaust memory nor lose its values.
  static constexpr size_t kMaxBytes = size_t(16) << 20;

  // Any text is accepted: a leading UTF-8 byte order mark is skipped, lines
  // that are not text or not "key=value" under a section are ignored.
  static IniDocument parse(std::string_view text);
  std::string serialise() const;

  // The number a key holds; nothing for a missing key or a value that is
  // not a finite number.
  std::optional<double> number(std::string_view section, std::string_view key) const;
  const std::string* text(std::string_view section, std::string_view key) const;
  // Returns whether the stored text changed.
  bool set(std::string_view section, std::string_view key, double value);
  // A text value, kept on its line: control characters are left out and
  // the spaces at its ends, which a read would not give back, too.
  bool set_text(std::string_view section, std::string_view key, std::string_view value);
  // Every key of `changes` takes its value here; new sections and keys
  // come last, in the order they have in `changes`.
  void apply(const IniDocument& changes);

  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
    Places key_at = {};  // the place of each key in `keys`
  };
  const std::vector<Section>& sections() const { return sections_; }

 private:
  Section& section(std::string_view name);  // found or appended
  const Section* find(std::string_view name) const;
  static bool put(Section& section, std::string_view key, std::string_view value);

  std::vector<Section> sections_;
  Places section_at_;  // the place of each section
};

// The shortest text that reads back as the same number ("1", "0.5", "2.75").
std::string format_number(double value);

}  // namespace platform
