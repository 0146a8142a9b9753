// Text through SDL2_ttf (loaded by the first text drawer), one glyph after
// another from left to right. The app hands over strings already shaped and
// in drawing order, so the font engine must neither join nor reorder them:
// each code point is drawn as its own glyph at the pen, which then moves on
// by the glyph's advance. A glyph the font lacks comes from a fallback face;
// control characters draw nothing. Each glyph is rendered once per face and
// size and kept as its coverage, so that a page of new lines costs copies
// rather than renders; the glyphs the app's Arabic and Latin text is made of
// are rendered ahead, a little in each frame that draws nothing. Finished
// strings are kept as white textures and tinted when drawn, so a text drawn
// on every frame is laid out once. Glyphs are rendered at the output's pixel
// scale, so text stays sharp on a HiDPI screen.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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
  // A cached text left out of this many drawn frames is let go.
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
  // Renders glyphs ahead for about this long; false once all are done.
  bool warm_up(std::chrono::microseconds budget);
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

  // A glyph as a text's layout needs it: from the face that has it, its
  // coverage as white ARGB (none for a glyph without ink), and its metrics.
  struct Glyph {
    TTF_Font* font = nullptr;  // none: neither face can give it
    std::vector<std::uint8_t> coverage;  // w x h, top row first; empty without ink
    int w = 0, h = 0;
    int minx = 0, advance = 0, ascent = 0;
  };
  struct GlyphKeyHash {
    size_t operator()(const std::pair<TTF_Font*, char32_t>& k) const {
      return std::hash<const void*>{}(k.first) * 31 + std::hash<char32_t>{}(k.second);
    }
  };

  Face face_of(const std::string& font_name);
  // The main and fallback faces of a face at the output's scale.
  std::pair<TTF_Font*, TTF_Font*> faces(const Face& face);
  const Glyph& glyph(TTF_Font* main, TTF_Font* fallback, char32_t cp);
  TTF_Font* open(const std::string& file, int size);
  Laid lay_out(const Face& face, const std::string& utf8);
  Laid& laid(const std::string& font_name, const std::string& utf8);

  SDL_Renderer* renderer_;
  const ArtManifest& art_;
  bool fonts_ready_ = false;  // SDL2_ttf started; else text is not drawn
  std::string fallback_file_;
  float scale_ = 1;
  std::map<std::pair<std::string, int>, FontPtr> fonts_;  // by file and pixel size
  std::unordered_map<std::pair<TTF_Font*, char32_t>, Glyph, GlyphKeyHash> glyphs_;  // by main face and code point
  std::unordered_map<Key, Laid, KeyHash, KeyEqual> laid_;
  std::map<std::string, bool> reported_;  // missing font files, said once
  std::uint64_t now_ = 1;
  std::size_t warmed_ = 0;  // of the manifest's fonts times the glyphs rendered ahead
};

}  // namespace platform::sdl
