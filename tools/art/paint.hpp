// Drawing helpers of the art generator: colours, shapes, Arabic text set
// with Pango, and PNG output. Everything here is deterministic: fonts come
// from a private font set and hinting is off, so the same inputs give the
// same pixels on every machine with the same libraries.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace art {

struct ArtFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
  Rgba with_alpha(double alpha) const { return {r, g, b, alpha}; }
  Rgba mix(const Rgba& o, double t) const;  // t = 0 gives *this, 1 gives o
};

// "#RRGGBB" or "#RRGGBBAA".
Rgba parse_colour(const std::string& text);

struct Box {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double w() const { return x2 - x1; }
  double h() const { return y2 - y1; }
  double cx() const { return (x1 + x2) / 2; }
  double cy() const { return (y1 + y2) / 2; }
  Box inset(double d) const { return {x1 + d, y1 + d, x2 - d, y2 - d}; }
};

void set_colour(cairo_t* cr, const Rgba& c);
void rounded_rect(cairo_t* cr, const Box& b, double radius);
void fill_rounded(cairo_t* cr, const Box& b, double radius, const Rgba& c);
void stroke_rounded(cairo_t* cr, const Box& b, double radius, const Rgba& c, double width);
void fill_circle(cairo_t* cr, double x, double y, double r, const Rgba& c);
void stroke_circle(cairo_t* cr, double x, double y, double r, const Rgba& c, double width);
// A vertical gradient from top to bottom colour over the box.
void fill_vertical(cairo_t* cr, const Box& b, const Rgba& top, const Rgba& bottom);
// An eight-pointed star (two squares turned 45 degrees), the app's emblem.
void star_path(cairo_t* cr, double x, double y, double r);
// A thin gold rule with a small diamond in the middle.
void ornament_rule(cairo_t* cr, double x1, double x2, double y, const Rgba& c);

// Fonts: the generator uses only the font files it is given, never the
// machine's font configuration.
void use_font_files(const std::vector<std::string>& files);

enum class Align { start, centre, end };  // start is the right edge in Arabic

struct TextStyle {
  std::string family;
  double size = 20;  // pixels
  bool bold = false;
  Rgba colour;
  Align align = Align::centre;
  double line_spacing = 1.0;  // factor of the font's own line height
  bool justify = false;
};

// A laid-out paragraph; Pango markup is accepted (<b>...</b>).
class Text {
 public:
  Text(cairo_t* cr, const std::string& markup, const TextStyle& style, double width);
  ~Text();
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  double width() const;   // of the inked lines
  double height() const;  // logical height of all lines
  // The inked area, relative to the layout's top-left corner.
  double ink_top() const;
  double ink_height() const;
  int lines() const;
  // Where line `line` (from 0) begins in the layout's text, markup left
  // out, in bytes.
  size_t line_start(int line) const;
  // The top of line `line` (from 0) below the layout's top.
  double line_top(int line) const;
  // Draws with the layout box's top-left corner at (x, y).
  void draw(cairo_t* cr, double x, double y) const;

 private:
  PangoLayout* layout_ = nullptr;
  TextStyle style_;
};

// One line of text centred in the box (or at its start/end edge), made
// smaller step by step until it fits the box; fails if it cannot.
void label_in_box(cairo_t* cr, const std::string& markup, TextStyle style, const Box& box);

// Escapes &, < and > for Pango markup.
std::string escape_markup(const std::string& text);

// A transparent RGBA surface of the given size.
cairo_surface_t* new_surface(int width, int height);
void write_png(cairo_surface_t* s, const std::string& path);

}  // namespace art
