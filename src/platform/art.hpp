// The art manifest: every image strip, font and sound the app names, with
// the sizes, origins and hit boxes that both platforms and the art
// generator take from it, and the colour roles of its palettes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

using StripId = std::int32_t;
inline constexpr StripId kNoStrip = -1;

struct Box {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Strip {
  std::string name;
  int frames = 1;
  int width = 0, height = 0;
  int origin_x = 0, origin_y = 0;
  Box mask;  // in frame pixels
};

struct Font {
  std::string name;
  std::string file;
  int size = 16;
};

struct Sound {
  std::string name;
  double seconds = 1.0;
  // The build writes a placeholder for it (all but the reminder's sound,
  // which only a content pack or an artist gives).
  bool has_placeholder = true;
};

// A manifest that cannot be read or holds a bad entry; the message names
// the file, the line and the problem.
struct ArtError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ArtManifest {
 public:
  static ArtManifest load(const std::string& path);
  static ArtManifest parse(std::string_view text, const std::string& source_name);

  StripId strip_id(std::string_view name) const;  // kNoStrip when unknown
  const Strip& strip(StripId id) const { return strips_.at(static_cast<size_t>(id)); }
  const std::vector<Strip>& strips() const { return strips_; }

  const Font* font(std::string_view name) const;
  const std::vector<Font>& fonts() const { return fonts_; }

  const Sound* sound(std::string_view name) const;
  const std::vector<Sound>& sounds() const { return sounds_; }

  // A colour role of a palette ([art.palette.<palette>] <role> = "#RRGGBB",
  // any alpha left out), as the app's colours go: blue in the top byte, red
  // in the low one. Nothing when the palette has no such role.
  std::optional<std::uint32_t> colour(std::string_view palette, std::string_view role) const;

 private:
  std::vector<Strip> strips_;
  std::vector<Font> fonts_;
  std::vector<Sound> sounds_;
  // Looked up by any string view, so that a draw naming its strip makes no
  // string of its own.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, StripId, NameHash, std::equal_to<>> strip_index_;
  std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>> colours_;  // by "palette.role"
};

// The hit box of a strip placed with its origin at (x, y), in screen pixels.
inline Box placed_mask(const Strip& s, double x, double y) {
  return {x - s.origin_x + s.mask.x1, y - s.origin_y + s.mask.y1, x - s.origin_x + s.mask.x2,
          y - s.origin_y + s.mask.y2};
}

// Frame numbers beyond the last wrap back to the start; negative ones too.
inline int wrap_frame(int frame, int frames) {
  if (frames <= 0) return 0;
  int f = frame % frames;
  return f < 0 ? f + frames : f;
}

}  // namespace platform
