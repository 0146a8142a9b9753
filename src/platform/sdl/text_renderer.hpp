// Text through SDL2_ttf, one glyph after another from left to right. The
// app hands over strings already shaped and in drawing order, so the font
// engine must neither join nor reorder them: each code point is drawn as
// its own glyph at the pen, which then moves on by the glyph's advance.
// A glyph the font lacks comes from a fallback face; control characters
// draw nothing. Finished strings are
// kept as white textures and tinted when drawn, so a text drawn on every
// frame is laid out once. Glyphs are rendered at the output's pixel scale,
// so text stays sharp on a HiDPI screen.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/art.hpp"
#include "platform/canvas.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform::sdl {

class TextRenderer {
 public:
  // The size of the platform's own font (for an empty font name, and the
  // message toast), in logical pixels.
  static constexpr int kDefaultFontSize = 16;
  // Bounds that keep a runaway string from making a huge texture.
  static constexpr std::size_t kMaxCodePoints = 4096;
  static constexpr int kMaxTextPixels = 4096;
  // A cached text not drawn for this many frames is let go.
  static constexpr std::uint64_t kKeepFrames = 120;

  TextRenderer(SDL_Renderer* renderer, const ArtManifest& art);
  ~TextRenderer();

  // Output pixels per logical pixel; a change lays every text out anew.
  void set_scale(float scale);
  void draw(const TextDraw& t);
  // The width and height a text takes in a font, in logical pixels.
  std::pair<double, double> size_of(const std::string& font_name, const std::string& utf8);
  // Called after each frame's draws.
  void frame_done();
  void drop_all();

 private:
  struct Face {
    std::string file;
    int size = kDefaultFontSize;  // logical pixels
  };
  struct Laid {
    TexturePtr texture;     // white glyphs on clear; none for a blank text
    int left = 0, top = 0;  // of the texture, from the pen's start and the line's top, in pixels
    int width = 0;          // the sum of the advances, in pixels
    int height = 0;         // the font's line height, in pixels
    int texture_width = 0, texture_height = 0;
    std::uint64_t last_drawn = 0;
  };

  // A laid-out text is found by its font's name and its text, looked up
  // without building a key string, so drawing a known text allocates
  // nothing.
  struct Key {
    std::string font, text;
  };
  struct KeyView {
    std::string_view font, text;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(const KeyView& k) const {
      return std::hash<std::string_view>{}(k.font) * 31 + std::hash<std::string_view>{}(k.text);
    }
    size_t operator()(const Key& k) const { return (*this)(KeyView{k.font, k.text}); }
  };
  struct KeyEqual {
    using is_transparent = void;
    static KeyView view(const Key& k) { return {k.font, k.text}; }
    static KeyView view(const KeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return view(a).font == view(b).font && view(a).text == view(b).text;
    }
  };

  Face face_of(const std::string& font_name);
  TTF_Font* open(const std::string& file, int size);
  Laid lay_out(const Face& face, const std::string& utf8);
  Laid& laid(const std::string& font_name, const std::string& utf8);

  SDL_Renderer* renderer_;
  const ArtManifest& art_;
  std::string fallback_file_;
  float scale_ = 1;
  std::map<std::pair<std::string, int>, FontPtr> fonts_;  // by file and pixel size
  std::unordered_map<Key, Laid, KeyHash, KeyEqual> laid_;
  std::map<std::string, bool> reported_;  // missing font files, said once
  std::uint64_t now_ = 1;
};

}  // namespace platform::sdl
