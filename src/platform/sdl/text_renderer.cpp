/*
 * Lays strings out glyph by glyph, stamps them into one white surface and draws the resulting
 * texture tinted. Three caches build on each other: open fonts, glyph coverage keyed by font
 * pointer, and finished texts; `drop_all` empties them together. A draw or a measurement goes
 * through `laid`, which calls `lay_out` only for a text not yet kept. Layout works in output
 * pixels, and results are divided by the scale to return to logical ones.
 */
#include "platform/sdl/text_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <vector>

#include "platform/utf8.hpp"

namespace platform::sdl {
namespace {

// Faces for text in a font the manifest does not name, and for glyphs the
// named font lacks: Latin, and Arabic presentation forms as a last resort.
constexpr const char* kFallbackFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
};

// The code points of a string; a malformed byte reads as U+FFFD.
std::u32string code_points(std::string_view bytes) {
  std::u32string out, part;
  while (!bytes.empty()) {
    Utf8Status st = decode_utf8(bytes, part);
    out += part;
    if (st.ok) break;
    out += U'\uFFFD';
    // Resumes just past the reported offset, so each failed pass shortens the view and the rest of
    // the string is still read.
    bytes.remove_prefix(st.error_offset + 1);
  }
  if (out.size() > TextRenderer::kMaxCodePoints) out.resize(TextRenderer::kMaxCodePoints);
  return out;
}

// The share of a text's size that lies before its anchor point.
double fraction(HAlign a) { return a == HAlign::left ? 0 : a == HAlign::centre ? 0.5 : 1; }
double fraction(VAlign a) { return a == VAlign::top ? 0 : a == VAlign::middle ? 0.5 : 1; }

// The code points rendered ahead: what the shaper makes of Arabic text
// (presentation forms, the tatweel, the marks, the Arabic-Indic digits and
// punctuation) and printable ASCII.
constexpr std::pair<char32_t, char32_t> kWarmRanges[] = {
    {0x20, 0x7E}, {0x60C, 0x60C}, {0x61B, 0x61B}, {0x61F, 0x61F}, {0x640, 0x640},
    {0x64B, 0x652}, {0x660, 0x669}, {0x670, 0x670}, {0xFE70, 0xFEFC},
};

// Both ends of a range count, so 0x20 to 0x7E gives 95; the whole table gives 259.
constexpr std::size_t warm_count() {
  std::size_t n = 0;
  for (auto [from, to] : kWarmRanges) n += to - from + 1;
  return n;
}

// Walks the ranges as if laid end to end: index 95 is past the 95 ASCII entries and gives 0x60C,
// index 100 gives 0x64C. An index past the end gives 0.
char32_t warm_code_point(std::size_t i) {
  for (auto [from, to] : kWarmRanges) {
    if (i <= to - from) return from + char32_t(i);
    i -= to - from + 1;
  }
  return 0;
}

// Draws a glyph's coverage into the text's surface: white, keeping the
// stronger coverage where glyphs overlap (a mark over its letter).
void stamp(const std::vector<std::uint8_t>& coverage, int w, int h, SDL_Surface* onto, int at_x, int at_y) {
  for (int y = 0; y < h; ++y) {
    int ty = at_y + y;
    // Ink outside the surface is clipped; a line cut at `kMaxTextPixels` can have a last glyph
    // that reaches past the edge.
    if (ty < 0 || ty >= onto->h) continue;
    const std::uint8_t* src = coverage.data() + size_t(y) * size_t(w);
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(onto->pixels) + ty * onto->pitch);
    for (int x = 0; x < w; ++x) {
      int tx = at_x + x;
      if (tx < 0 || tx >= onto->w) continue;
      // The larger alpha wins rather than the sum: 0x40 stamped over 0xC0 leaves 0xC0.
      Uint32 a = std::max(Uint32(src[x]), dst[tx] >> 24);
      dst[tx] = (a << 24) | 0xFFFFFF;
    }
  }
}

// The alpha of a rendered glyph, row by row.
std::vector<std::uint8_t> coverage_of(SDL_Surface* rendered) {
  // After conversion the alpha is in the top byte, whatever format the glyph was rendered in.
  SurfacePtr argb(SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0));
  std::vector<std::uint8_t> out;
  if (!argb) return out;
  // Rows are packed without the surface's padding, as `stamp` expects when it steps by width.
  out.resize(size_t(argb->w) * size_t(argb->h));
  for (int y = 0; y < argb->h; ++y) {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) out[size_t(y) * size_t(argb->w) + size_t(x)] = std::uint8_t(row[x] >> 24);
  }
  return out;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, const ArtManifest& art) : renderer_(renderer), art_(art) {
  std::error_code ec;
  for (const char* f : kFallbackFiles)
    if (std::filesystem::is_regular_file(f, ec)) {
      fallback_file_ = f;
      break;
    }
  // With no fallback file installed, the manifest's first font serves; with no fonts either the
  // name stays empty and `open` returns null.
  if (fallback_file_.empty() && !art.fonts().empty()) fallback_file_ = art.fonts().front().file;
  fonts_ready_ = TTF_Init() == 0;
  if (!fonts_ready_) std::cerr << "prayer-app: no fonts (" << SDL_GetError() << "); text is not drawn\n";
}

TextRenderer::~TextRenderer() {
  // Members outlive the destructor's body, so the fonts are closed here, before SDL2_ttf stops.
  drop_all();
  if (fonts_ready_) TTF_Quit();
}

void TextRenderer::set_scale(float scale) {
  // Zero, negative and NaN scales are refused, since sizes and positions are divided by the scale.
  if (!(scale > 0) || scale == scale_) return;
  scale_ = scale;
  drop_all();
}

void TextRenderer::drop_all() {
  laid_.clear();
  // Glyphs are keyed by font pointer, so they must go with the fonts: a font opened later could
  // reuse an old address.
  glyphs_.clear();
  fonts_.clear();
  warmed_ = 0;
}

TextRenderer::Face TextRenderer::face_of(const std::string& font_name) {
  const Font* f = font_name.empty() ? nullptr : art_.font(font_name);
  if (!f) return {fallback_file_, kDefaultFontSize};
  return {f->file, f->size};
}

TTF_Font* TextRenderer::open(const std::string& file, int size) {
  if (file.empty() || !fonts_ready_) return nullptr;
  auto key = std::make_pair(file, size);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    // A failed open is kept as null, so the file is not tried again at this size until `drop_all`.
    it = fonts_.emplace(key, FontPtr(TTF_OpenFont(file.c_str(), size))).first;
    if (!it->second && !reported_[file]) {
      std::cerr << "prayer-app: font " << file << " cannot be opened (" << SDL_GetError() << "); using "
                << fallback_file_ << "\n";
      reported_[file] = true;
    }
  }
  return it->second.get();
}

const TextRenderer::Glyph& TextRenderer::glyph(TTF_Font* main, TTF_Font* fallback, char32_t cp) {
  // The entry is added before rendering, so a failure is remembered too, with a null `font` that
  // `lay_out` skips. The key holds the main face even when the fallback supplies the glyph.
  auto [it, added] = glyphs_.try_emplace({main, cp});
  Glyph& g = it->second;
  if (!added) return g;
  TTF_Font* font = main;
  if (!TTF_GlyphIsProvided32(main, cp) && fallback && TTF_GlyphIsProvided32(fallback, cp)) font = fallback;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
  g.font = font;
  g.minx = minx;
  g.advance = advance;
  g.ascent = TTF_FontAscent(font);
  // A glyph without ink, such as a space, keeps its metrics and moves the pen but has no coverage.
  if (maxx > minx && maxy > miny) {
    SurfacePtr rendered(TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255}));
    if (rendered) {
      g.coverage = coverage_of(rendered.get());
      if (!g.coverage.empty()) {
        g.w = rendered->w;
        g.h = rendered->h;
      }
    }
  }
  return g;
}

std::pair<TTF_Font*, TTF_Font*> TextRenderer::faces(const Face& face) {
  // Size 16 at scale 1.5 opens at 24 pixels; the clamp keeps extreme sizes between 1 and 1024.
  int px = std::clamp(int(std::lround(face.size * scale_)), 1, 1024);
  TTF_Font* fallback = open(fallback_file_, px);
  TTF_Font* main = open(face.file, px);
  return {main ? main : fallback, fallback};
}

bool TextRenderer::warm_up(std::chrono::microseconds budget) {
  const std::vector<Font>& fonts = art_.fonts();
  const std::size_t total = fonts.size() * warm_count();
  auto until = std::chrono::steady_clock::now() + budget;
  while (warmed_ < total) {
    // The counter runs through one font's glyphs before the next: 300 is the second font's index
    // 41, the letter I.
    auto [main, fallback] = faces(face_of(fonts[warmed_ / warm_count()].name));
    if (main) glyph(main, fallback, warm_code_point(warmed_ % warm_count()));
    // Counts even when no face opened, so warming up still comes to an end.
    ++warmed_;
    // Checked after the work, so a call with glyphs left advances by at least one, even on a zero
    // budget.
    if (std::chrono::steady_clock::now() >= until) break;
  }
  return warmed_ < total;
}

// Works in two passes: the first places the glyphs and finds the bounds of their ink, the second
// stamps them into a surface of exactly that size. Without a usable face the result is empty, with
// zero size.
TextRenderer::Laid TextRenderer::lay_out(const Face& face, const std::string& utf8) {
  auto [main, fallback] = faces(face);
  Laid laid;
  if (!main) return laid;
  laid.height = TTF_FontHeight(main);
  int ascent = TTF_FontAscent(main);

  struct Placed {
    // Pointers into `glyphs_` stay valid while more glyphs are added, as an unordered_map does not
    // move its elements when it rehashes.
    const Glyph* glyph;
    int x, y;
  };
  std::vector<Placed> placed;
  int pen = 0, lo = 0, hi = 0, top = 0, bottom = laid.height;
  for (char32_t cp : code_points(utf8)) {
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) continue;
    const Glyph& g = glyph(main, fallback, cp);
    if (!g.font) continue;
    if (!g.coverage.empty()) {
      // The glyph's image starts at the pen, or at its ink if that lies
      // left of the pen; its top is the font's line top.
      int x = pen + std::min(0, g.minx), y = ascent - g.ascent;
      lo = std::min(lo, x);
      hi = std::max(hi, x + g.w);
      top = std::min(top, y);
      bottom = std::max(bottom, y + g.h);
      placed.push_back({&g, x, y});
    }
    pen += g.advance;
    if (pen > kMaxTextPixels) break;
  }
  laid.width = pen;
  // The pen may have passed the limit by one advance, so the surface's right edge is capped here.
  hi = std::min(std::max(hi, pen), kMaxTextPixels);
  if (placed.empty() || hi <= lo) return laid;

  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, hi - lo, bottom - top, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return laid;
  SDL_FillRect(surface.get(), nullptr, 0);
  for (const Placed& p : placed) stamp(p.glyph->coverage, p.glyph->w, p.glyph->h, surface.get(), p.x - lo, p.y - top);
  laid.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (laid.texture) SDL_SetTextureBlendMode(laid.texture.get(), SDL_BLENDMODE_BLEND);
  // With ink starting 2 pixels left of the pen, `left` is -2, and `draw` shifts the texture by
  // that much.
  laid.left = lo;
  laid.top = top;
  laid.texture_width = surface->w;
  laid.texture_height = surface->h;
  return laid;
}

TextRenderer::Laid& TextRenderer::laid(const std::string& font_name, const std::string& utf8) {
  auto it = laid_.find(KeyView{font_name, utf8});
  if (it == laid_.end()) it = laid_.emplace(Key{font_name, utf8}, lay_out(face_of(font_name), utf8)).first;
  // Measuring counts as use as well, so a text that is only measured also stays cached.
  it->second.last_drawn = now_;
  return it->second;
}

std::pair<double, double> TextRenderer::size_of(const std::string& font_name, const std::string& utf8) {
  const Laid& l = laid(font_name, utf8);
  return {l.width / scale_, l.height / scale_};
}

void TextRenderer::draw(const TextDraw& t) {
  if (!std::isfinite(t.x) || !std::isfinite(t.y) || t.text.empty()) return;
  Laid& laid = this->laid(t.font, t.text);
  if (!laid.texture) return;
  double s = scale_;
  // Aligns by the advance width, not the texture's: centred at x 240, 100 pixels wide at scale 2
  // with `left` 0, the text starts at 215.
  SDL_FRect dst{float(t.x + (laid.left - fraction(t.halign) * laid.width) / s),
                float(t.y + (laid.top - fraction(t.valign) * laid.height) / s), float(laid.texture_width / s),
                float(laid.texture_height / s)};
  SDL_Color c = to_sdl(t.colour, t.alpha);
  // Set on every draw, since one cached texture may be drawn in several colours.
  SDL_SetTextureColorMod(laid.texture.get(), c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(laid.texture.get(), c.a);
  SDL_RenderCopyF(renderer_, laid.texture.get(), nullptr, &dst);
}

// Texts not drawn for a while are let go, looked for once every so often
// rather than on every frame.
void TextRenderer::frame_done() {
  // At frame 240, a text last drawn at 100 goes (220 < 240), while one from 130 stays until the
  // check at 360.
  if (now_ % kKeepFrames == 0)
    std::erase_if(laid_, [&](const auto& entry) { return entry.second.last_drawn + kKeepFrames < now_; });
  ++now_;
}

}  // namespace platform::sdl
