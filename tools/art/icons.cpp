/*
 * Draws named one-colour icons and two animated artworks with cairo, from shapes laid out about
 * the origin. draw_icon looks the name up in a table, moves and scales the context so that 24
 * units span the wanted size, sets the colour and calls the entry's drawing function. Those
 * functions set no position, scale or colour, so they depend on that setup. They share cairo's
 * current path: line only adds to it, while stroke and triangle paint it and leave it empty. The
 * two artworks do their own setup and take a phase whose ends match, so their frames can loop.
 */
#include "art/icons.hpp"

#include <cmath>
#include <functional>
#include <map>

namespace art {
namespace {

// Icons are drawn in a 24-unit square centred on the origin.
void stroke(cairo_t* cr, double width = 2.0) {
  // Measured in icon units and scaled with the shape: at size 48 draw_icon scales by 2, so 2.4
  // comes out as 4.8.
  cairo_set_line_width(cr, width);
  // Pieces added by line are separate subpaths and get no join; where two share an end, as at a
  // chevron's point, the round caps close the corner.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Paints nothing, so several lines can share one stroke and its width.
void line(cairo_t* cr, double x1, double y1, double x2, double y2) {
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
}

// Points towards tip_x: play has its tip at 9 and base at -6, so it points right; previous, with
// -5 and 7, points left. The fill also takes in whatever is already in the path.
void triangle(cairo_t* cr, double tip_x, double half_h, double base_x) {
  cairo_move_to(cr, tip_x, 0);
  cairo_line_to(cr, base_x, -half_h);
  cairo_line_to(cr, base_x, half_h);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void menu(cairo_t* cr) {
  for (double y : {-6.0, 0.0, 6.0}) line(cr, -8, y, 8, y);
  stroke(cr, 2.4);
}

// Back in a right-to-left app points to the right.
void back(cairo_t* cr) {
  line(cr, -8, 0, 8, 0);
  line(cr, 2, -6, 8, 0);
  line(cr, 2, 6, 8, 0);
  stroke(cr, 2.4);
}

void close_x(cairo_t* cr) {
  line(cr, -6.5, -6.5, 6.5, 6.5);
  line(cr, 6.5, -6.5, -6.5, 6.5);
  stroke(cr, 2.6);
}

void play(cairo_t* cr) { triangle(cr, 9, 8.5, -6); }

void pause(cairo_t* cr) {
  cairo_rectangle(cr, -7, -8, 4.5, 16);
  cairo_rectangle(cr, 2.5, -8, 4.5, 16);
  cairo_fill(cr);
}

void next(cairo_t* cr) {
  triangle(cr, 5, 7, -7);
  cairo_rectangle(cr, 5, -7, 3, 14);
  cairo_fill(cr);
}

void previous(cairo_t* cr) {
  triangle(cr, -5, 7, 7);
  cairo_rectangle(cr, -8, -7, 3, 14);
  cairo_fill(cr);
}

// A mosque: an onion dome on its hall, a door, two minarets.
void prayer(cairo_t* cr) {
  // The door lies inside the hall and is counted twice, which leaves a hole. The dome only touches
  // the hall, at y = 2.5, so both stay solid.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_move_to(cr, -6, 2.5);
  cairo_curve_to(cr, -7.5, -2.5, -2, -3.5, 0, -7.5);
  cairo_curve_to(cr, 2, -3.5, 7.5, -2.5, 6, 2.5);
  cairo_close_path(cr);
  cairo_rectangle(cr, -8, 2.5, 16, 8);
  cairo_move_to(cr, -2.2, 10.5);  // the door, cut out of the hall
  cairo_line_to(cr, -2.2, 7);
  // With y pointing down, pi to 2 pi runs over the top and makes the door's arch.
  cairo_arc(cr, 0, 7, 2.2, M_PI, 2 * M_PI);
  cairo_line_to(cr, 2.2, 10.5);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (double x : {-10.5, 10.5}) {
    cairo_rectangle(cr, x - 1.2, -4, 2.4, 14.5);
    cairo_move_to(cr, x - 1.6, -4);
    cairo_line_to(cr, x, -8);
    cairo_line_to(cr, x + 1.6, -4);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_arc(cr, 0, -9.3, 1.3, 0, 2 * M_PI);
  cairo_fill(cr);
}

void ablution(cairo_t* cr) {
  cairo_move_to(cr, 0, -10);
  cairo_curve_to(cr, 3, -5, 7, -1, 7, 3);
  cairo_curve_to(cr, 7, 7.5, 4, 10, 0, 10);
  cairo_curve_to(cr, -4, 10, -7, 7.5, -7, 3);
  cairo_curve_to(cr, -7, -1, -3, -5, 0, -10);
  cairo_close_path(cr);
  stroke(cr, 2.2);
  // A highlight inside the drop, from just past the bottom round to the left.
  cairo_arc(cr, 0, 3, 3.8, M_PI * 0.55, M_PI * 1.0);
  stroke(cr, 1.8);
}

// An open book.
void quran(cairo_t* cr) {
  cairo_move_to(cr, 0, -5);
  cairo_curve_to(cr, -3, -8, -7, -8, -10, -7);
  cairo_line_to(cr, -10, 7);
  cairo_curve_to(cr, -7, 6, -3, 6, 0, 9);
  cairo_curve_to(cr, 3, 6, 7, 6, 10, 7);
  cairo_line_to(cr, 10, -7);
  cairo_curve_to(cr, 7, -8, 3, -8, 0, -5);
  cairo_close_path(cr);
  line(cr, 0, -5, 0, 9);
  stroke(cr, 2.0);
}

void settings(cairo_t* cr) {
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    line(cr, 7 * std::cos(a), 7 * std::sin(a), 10 * std::cos(a), 10 * std::sin(a));
  }
  stroke(cr, 3.2);
  // cairo_arc draws a line from any current point to its start, so the spokes must be stroked
  // before this circle.
  cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
  stroke(cr, 2.2);
  cairo_arc(cr, 0, 0, 2.6, 0, 2 * M_PI);
  stroke(cr, 2.0);
}

void about(cairo_t* cr) {
  cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
  stroke(cr, 2.0);
  line(cr, 0, -1, 0, 6);
  stroke(cr, 2.6);
  cairo_arc(cr, 0, -5.5, 1.6, 0, 2 * M_PI);
  cairo_fill(cr);
}

// A clock face, its hands at twelve and four.
void clock_face(cairo_t* cr) {
  cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
  stroke(cr, 2.0);
  line(cr, 0, 0, 0, -6.5);
  // 30 degrees below the horizontal, which is four o'clock, and shorter than the hand at twelve.
  line(cr, 0, 0, 4.5, 2.6);
  stroke(cr, 2.4);
}

void chevron_left(cairo_t* cr) {
  line(cr, 3, -6, -3, 0);
  line(cr, -3, 0, 3, 6);
  stroke(cr, 2.6);
}

void chevron_down(cairo_t* cr) {
  line(cr, -6, -3, 0, 3);
  line(cr, 0, 3, 6, -3);
  stroke(cr, 2.6);
}

const std::map<std::string, void (*)(cairo_t*)> icons = {
    {"menu", menu},
    {"back", back},
    {"close", close_x},
    {"play", play},
    {"pause", pause},
    {"next", next},
    {"previous", previous},
    {"prayer", prayer},
    {"ablution", ablution},
    {"quran", quran},
    {"settings", settings},
    {"about", about},
    {"clock", clock_face},
    {"empty", [](cairo_t*) {}},
    {"chevron-left", chevron_left},
    {"chevron-down", chevron_down},
};

}  // namespace

void draw_icon(cairo_t* cr, const std::string& name, double x, double y, double size, const Rgba& colour) {
  // Looked up before anything is saved, so an unknown name throws with the context unchanged.
  auto it = icons.find(name);
  if (it == icons.end()) throw ArtFailure("unknown icon \"" + name + "\"");
  // Saves the transform and colour but not the path: callers must have no path pending, or the
  // icon's first stroke or fill would paint it too.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size / 24, size / 24);
  set_colour(cr, colour);
  it->second(cr);
  cairo_restore(cr);
}

void draw_lantern(cairo_t* cr, double x, double y, double size, double phase, const Rgba& body, const Rgba& glow) {
  // Phase 0 gives a breath of 0.5, 0.25 gives 1 and 0.75 gives 0, so the halo's radius swings
  // between 7 and 10 units. Phase 1 matches phase 0.
  double s = size / 24, breath = 0.5 + 0.5 * std::sin(phase * 2 * M_PI);
  // Built before the translate and scale below, hence the caller's coordinates and the factor s.
  cairo_pattern_t* halo = cairo_pattern_create_radial(x, y + 2 * s, 0, x, y + 2 * s, (7 + 3 * breath) * s);
  cairo_pattern_add_color_stop_rgba(halo, 0, glow.r, glow.g, glow.b, 0.55 + 0.35 * breath);
  cairo_pattern_add_color_stop_rgba(halo, 1, glow.r, glow.g, glow.b, 0);
  cairo_set_source(cr, halo);
  // Paints the whole clip area, but the outer stop is transparent and carries on past the radius,
  // so only the halo shows.
  cairo_paint(cr);
  // The context holds its own reference to the pattern.
  cairo_pattern_destroy(halo);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  set_colour(cr, body);
  line(cr, 0, -11, 0, -8);  // the hanging chain
  stroke(cr, 1.2);
  cairo_move_to(cr, -3, -6);  // cap
  cairo_line_to(cr, 3, -6);
  cairo_line_to(cr, 0, -9);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_move_to(cr, -4, -5);  // the glass body, a six-sided lantern
  cairo_line_to(cr, 4, -5);
  cairo_line_to(cr, 5.5, 2);
  cairo_line_to(cr, 3, 8);
  cairo_line_to(cr, -3, 8);
  cairo_line_to(cr, -5.5, 2);
  cairo_close_path(cr);
  stroke(cr, 1.3);
  line(cr, 0, -5, 0, 8);
  line(cr, -5.5, 2, 5.5, 2);
  stroke(cr, 0.8);
  cairo_rectangle(cr, -3.5, 8.5, 7, 1.6);
  cairo_fill(cr);
  cairo_restore(cr);
}

void draw_book_stand(cairo_t* cr, double x, double y, double size, double phase, const Rgba& body, const Rgba& glow) {
  double s = size / 24;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  for (int i = 0; i < 8; ++i) {  // rays behind the book, turning slowly
    // A full phase turns the rays by 45 degrees, exactly one ray's spacing, so the last frame
    // leads back into the first.
    double a = (i + phase) * M_PI / 4;
    cairo_move_to(cr, 0, -3);
    // Reaches up to y = -14, beyond the 24-unit square, so the caller needs room around the given
    // size.
    cairo_arc(cr, 0, -3, 11, a - 0.12, a + 0.12);
    cairo_close_path(cr);
  }
  cairo_set_source_rgba(cr, glow.r, glow.g, glow.b, 0.35);
  cairo_fill(cr);
  set_colour(cr, body);
  cairo_move_to(cr, 0, -1);  // the open pages
  cairo_curve_to(cr, -3, -4, -6, -4, -9, -3);
  cairo_line_to(cr, -9, 4);
  cairo_curve_to(cr, -6, 3, -3, 3, 0, 5);
  cairo_curve_to(cr, 3, 3, 6, 3, 9, 4);
  cairo_line_to(cr, 9, -3);
  cairo_curve_to(cr, 6, -4, 3, -4, 0, -1);
  cairo_close_path(cr);
  cairo_fill(cr);
  line(cr, -7, 10, 7, 5);  // the crossed legs of the stand
  line(cr, 7, 10, -7, 5);
  stroke(cr, 1.6);
  cairo_restore(cr);
}

}  // namespace art
