/*
 * Draws the shapes, text and PNG files of the artwork with cairo, Pango and libpng. use_font_files
 * has to succeed before the first Text is built, because all texts share the font map and context
 * it sets up. The fill and stroke helpers set their own colour and leave it set on the cairo
 * context, while rounded_rect and star_path only add a path for the caller to paint. A Text is
 * laid out and checked when constructed, so callers can measure it, reserve room and then draw it.
 * Bad input and failed writes are thrown as ArtFailure.
 */
#include "art/paint.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace art {
namespace {

PangoFontMap* font_map = nullptr;
// Null until use_font_files has run; text_context tests this to refuse text without fonts.
PangoContext* context = nullptr;

// Two hex digits at `at` as 0 to 1: "80" gives 128 / 255, about 0.502. parse_colour has checked
// the digits, so stoi cannot throw here.
double hex(const std::string& t, size_t at) { return std::stoi(t.substr(at, 2), nullptr, 16) / 255.0; }

PangoContext* text_context(cairo_t* cr) {
  if (!context) throw ArtFailure("no fonts loaded");
  // The one context serves every surface, so it is matched to the transformation and target of
  // this cr before each layout.
  pango_cairo_update_context(cr, context);
  return context;
}

}  // namespace

// t = 0 gives this colour and t = 1 gives o, alpha included; t is not clamped. From 0.2 to 0.6 at
// t = 0.25 a channel becomes 0.3.
Rgba Rgba::mix(const Rgba& o, double t) const {
  return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Rgba parse_colour(const std::string& t) {
  // The length is tested first, so an empty string fails before t[0] or the digits are looked at.
  bool ok = (t.size() == 7 || t.size() == 9) && t[0] == '#' &&
            std::all_of(t.begin() + 1, t.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  if (!ok) throw ArtFailure("bad colour \"" + t + "\" (want #RRGGBB or #RRGGBBAA)");
  return {hex(t, 1), hex(t, 3), hex(t, 5), t.size() == 9 ? hex(t, 7) : 1.0};
}

void set_colour(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void rounded_rect(cairo_t* cr, const Box& b, double r) {
  // At most half the shorter side, or the corner arcs would overlap: a 40 x 10 box with radius 14
  // gets radius 5 and round ends.
  r = std::min({r, b.w() / 2, b.h() / 2});
  cairo_new_sub_path(cr);
  // Clockwise from the top right corner, as y grows downwards. cairo_arc joins each arc to the end
  // of the one before with a line, which makes the straight sides.
  cairo_arc(cr, b.x2 - r, b.y1 + r, r, -M_PI / 2, 0);
  cairo_arc(cr, b.x2 - r, b.y2 - r, r, 0, M_PI / 2);
  cairo_arc(cr, b.x1 + r, b.y2 - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, b.x1 + r, b.y1 + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void fill_rounded(cairo_t* cr, const Box& b, double radius, const Rgba& c) {
  rounded_rect(cr, b, radius);
  set_colour(cr, c);
  cairo_fill(cr);
}

void stroke_rounded(cairo_t* cr, const Box& b, double radius, const Rgba& c, double width) {
  // A stroke lies half on each side of its path, so the path is inset by half the width, 0.6 for a
  // line of 1.2.
  rounded_rect(cr, b.inset(width / 2), radius);
  set_colour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void fill_circle(cairo_t* cr, double x, double y, double r, const Rgba& c) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  set_colour(cr, c);
  cairo_fill(cr);
}

void stroke_circle(cairo_t* cr, double x, double y, double r, const Rgba& c, double width) {
  // cairo_arc first draws a line from the current point if there is one; without a new sub-path
  // that line would be stroked too.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  set_colour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void fill_vertical(cairo_t* cr, const Box& b, const Rgba& top, const Rgba& bottom) {
  // Both ends have the same x, so the colour changes with y only, from the box's top edge to its
  // bottom edge.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, b.y1, 0, b.y2);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_rectangle(cr, b.x1, b.y1, b.w(), b.h());
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context keeps its own reference to its source, so this gives up only the one held here.
  cairo_pattern_destroy(p);
}

void star_path(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 16; ++i) {
    double rr = i % 2 ? r * 0.76 : r;  // the inner corners of two crossed squares
    // Sixteen steps of 22.5 degrees, starting straight up: i = 0 is the tip at (x, y - r), i = 1
    // an inner corner at 0.76 r.
    double a = i * M_PI / 8 - M_PI / 2;
    double px = x + rr * std::cos(a), py = y + rr * std::sin(a);
    i ? cairo_line_to(cr, px, py) : cairo_move_to(cr, px, py);
  }
  cairo_close_path(cr);
}

// The lines stop 10 short of the middle and the diamond reaches 6 to each side, leaving gaps of 4.
// x1 and x2 must be more than 20 apart for the lines to run outwards. The lines get 70% of the
// colour's alpha, the diamond all of it.
void ornament_rule(cairo_t* cr, double x1, double x2, double y, const Rgba& c) {
  double cx = (x1 + x2) / 2;
  set_colour(cr, c.with_alpha(c.a * 0.7));
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, x1, y);
  cairo_line_to(cr, cx - 10, y);
  cairo_move_to(cr, cx + 10, y);
  cairo_line_to(cr, x2, y);
  cairo_stroke(cr);
  set_colour(cr, c);
  cairo_move_to(cr, cx, y - 5);
  cairo_line_to(cr, cx + 6, y);
  cairo_line_to(cr, cx, y + 5);
  cairo_line_to(cr, cx - 6, y);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void use_font_files(const std::vector<std::string>& files) {
  // A new configuration is empty, so only the listed files can be used and fonts installed on the
  // machine cannot slip in as substitutes.
  FcConfig* config = FcConfigCreate();
  for (const std::string& f : files)
    if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(f.c_str())))
      throw ArtFailure("font file " + f + " cannot be read (is its Debian package installed?)");
  // The FreeType kind is asked for because the fontconfig call below works only on a font map of
  // that family.
  font_map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(font_map), config);
  FcConfigDestroy(config);
  context = pango_font_map_create_context(font_map);
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  // Without hinting or rounded positions, glyphs keep their true shapes and fractional advances,
  // so text widths scale evenly with the size.
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, o);
  cairo_font_options_destroy(o);
  pango_context_set_round_glyph_positions(context, FALSE);
}

Text::Text(cairo_t* cr, const std::string& markup, const TextStyle& style, double width) : style_(style) {
  layout_ = pango_layout_new(text_context(cr));
  PangoFontDescription* d = pango_font_description_from_string(style.family.c_str());
  // An absolute size is in pixels, not points, so no screen resolution enters into it.
  pango_font_description_set_absolute_size(d, style.size * PANGO_SCALE);
  pango_font_description_set_weight(d, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout_, d);
  pango_font_description_free(d);
  // A width of zero or less leaves the text unwrapped, as label_in_box needs. Lines break only
  // between words, so a single word wider than the width sticks out.
  if (width > 0) {
    pango_layout_set_width(layout_, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD);
  }
  // With automatic direction, Pango mirrors the alignment of Arabic
  // paragraphs, so "left" is the start of the line: its right edge.
  pango_layout_set_alignment(layout_, style.align == Align::start ? PANGO_ALIGN_LEFT
                                      : style.align == Align::end ? PANGO_ALIGN_RIGHT
                                                                  : PANGO_ALIGN_CENTER);
  pango_layout_set_justify(layout_, style.justify);
  if (style.line_spacing != 1.0) pango_layout_set_line_spacing(layout_, static_cast<float>(style.line_spacing));
  GError* error = nullptr;
  PangoAttrList* attrs = nullptr;
  char* plain = nullptr;
  if (!pango_parse_markup(markup.c_str(), -1, 0, &attrs, &plain, nullptr, &error)) {
    std::string why = error->message;
    g_error_free(error);
    // The destructor does not run when a constructor throws, so the layout is released by hand
    // here and in the glyph check below.
    g_object_unref(layout_);
    throw ArtFailure("bad text markup (" + why + "): " + markup);
  }
  pango_layout_set_text(layout_, plain, -1);
  pango_layout_set_attributes(layout_, attrs);
  pango_attr_list_unref(attrs);
  g_free(plain);
  // Counting lays the text out, and a missing character stops the run instead of being drawn as a
  // placeholder box.
  if (int missing = pango_layout_get_unknown_glyphs_count(layout_)) {
    g_object_unref(layout_);
    throw ArtFailure(std::to_string(missing) + " characters have no glyph in \"" + style.family + "\": " + markup);
  }
}

Text::~Text() { g_object_unref(layout_); }

double Text::width() const {
  PangoRectangle ink, logical;
  // The extent of the laid out lines, not the wrapping width, and in whole pixels, whereas
  // height() keeps fractions.
  pango_layout_get_pixel_extents(layout_, &ink, &logical);
  return logical.width;
}

double Text::height() const {
  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  return logical.height / double(PANGO_SCALE);
}

// Measured from the top of the layout, the same origin draw() uses; negative if marks rise above
// the line box.
double Text::ink_top() const {
  PangoRectangle ink;
  pango_layout_get_extents(layout_, &ink, nullptr);
  return ink.y / double(PANGO_SCALE);
}

double Text::ink_height() const {
  PangoRectangle ink;
  pango_layout_get_extents(layout_, &ink, nullptr);
  return ink.height / double(PANGO_SCALE);
}

int Text::lines() const { return pango_layout_get_line_count(layout_); }

double Text::line_top(int line) const {
  PangoLayoutIter* it = pango_layout_get_iter(layout_);
  // Stops at the last line when `line` is past the end, so the top of that last line is returned.
  for (int i = 0; i < line && pango_layout_iter_next_line(it);) ++i;
  PangoRectangle logical;
  pango_layout_iter_get_line_extents(it, nullptr, &logical);
  pango_layout_iter_free(it);
  return logical.y / double(PANGO_SCALE);
}

// A byte offset into the text without its markup tags: in "<b>ab</b> cd" a line starting at "cd"
// gives 3. `line` must be below lines(), since Pango returns null for others.
size_t Text::line_start(int line) const {
  return size_t(pango_layout_get_line_readonly(layout_, line)->start_index);
}

// x and y are the top left corner of the layout box, not the baseline.
void Text::draw(cairo_t* cr, double x, double y) const {
  set_colour(cr, style_.colour);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout_);
}

// Shrinks the text by 1 until its width and its ink height fit, and fails rather than go below 9;
// a style starting under 9 fails untried. With the box centre at 50, ink top 12 and ink height 10,
// the layout is drawn at 33 and its ink covers 45 to 55.
void label_in_box(cairo_t* cr, const std::string& markup, TextStyle style, const Box& box) {
  for (; style.size >= 9; style.size -= 1) {
    Text t(cr, markup, style, -1);
    if (t.width() > box.w() || t.ink_height() > box.h()) continue;
    // Start means the right edge, as the text runs right to left.
    double x = style.align == Align::start ? box.x2 - t.width()
               : style.align == Align::end ? box.x1
                                           : box.cx() - t.width() / 2;
    // Centred on its ink, which for Arabic with its marks sits well
    // inside the font's tall line box.
    t.draw(cr, x, box.cy() - t.ink_top() - t.ink_height() / 2);
    return;
  }
  throw ArtFailure("label does not fit its " + std::to_string(int(box.w())) + " x " + std::to_string(int(box.h())) +
                   " box: " + markup);
}

std::string escape_markup(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// Starts fully transparent; the caller owns the surface and must destroy it.
cairo_surface_t* new_surface(int width, int height) {
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

// Always 8-bit RGBA, whatever the pixels, so every frame has the same
// format; cairo's own writer would drop the alpha of opaque frames.
void write_png(cairo_surface_t* s, const std::string& path) {
  // Finishes pending drawing before the pixels are read straight from memory.
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  std::vector<unsigned char> rgba(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);  // premultiplied ARGB
      unsigned a = px >> 24;
      unsigned char* out = &rgba[(size_t(y) * w + x) * 4];
      for (int k = 0; k < 3; ++k) {
        unsigned v = px >> (16 - 8 * k) & 0xFF;
        // Undoes the premultiplication, rounding to nearest: v = 64 with a = 128 gives (16320 +
        // 64) / 128 = 128. Alpha 0 would divide by zero, so those pixels become 0.
        out[k] = a ? static_cast<unsigned char>(std::min(255u, (v * 255 + a / 2) / a)) : 0;
      }
      out[3] = static_cast<unsigned char>(a);
    }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw ArtFailure("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here. The pixel buffer is built before this point, so
  // the jump skips no destructors.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    throw ArtFailure("cannot write " + path);
  }
  png_init_io(png, f);
  png_set_compression_level(png, 6);
  // No row filter: the artwork is flat colour and smooth gradients, which
  // deflate packs smaller unfiltered than with libpng's adaptive filters,
  // and unfiltered rows decode in about half the time (the full-screen
  // splash in 1.9 ms instead of 5).
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, uint32_t(w), uint32_t(h), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, &rgba[size_t(y) * w * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only on closing, so a full disk can first show up here.
  if (std::fclose(f) != 0) throw ArtFailure("cannot write " + path);
}

}  // namespace art
