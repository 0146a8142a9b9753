#include "art/looks.hpp"

#include <cmath>
#include <map>

#include "art/icons.hpp"
#include "art/quran.hpp"

namespace art {
namespace {

// Looks the role up in this frame's own palette, so one look serves every theme. A missing role
// throws. The reference points into the palette, not at a copy, and is good for as long as the Art
// is.
const Rgba& c(const Frame& f, const std::string& role) { return f.pal[role]; }

// A box key of the strip: [x1, y1, x2, y2] in frame pixels.
Box box_key(const Frame& f, const std::string& key) {
  std::vector<int> b = f.strip.numbers(key);
  if (b.size() != 4) f.strip.fail("needs " + key + " = [x1, y1, x2, y2]");
  return {double(b[0]), double(b[1]), double(b[2]), double(b[3])};
}

// A label's frame: its text box ("text_box" = [x1, y1, x2, y2], default
// the frame less a small margin).
Box text_box(const Frame& f) { return f.strip.numbers("text_box").empty() ? f.box().inset(4) : box_key(f, "text_box"); }

// A missing key means centre, but a misspelt value fails. The last line needs no return after it
// because fail never returns.
Align align_of(const Frame& f) {
  std::string a = f.strip.text_if("align", f.index).value_or("centre");
  if (a == "start") return Align::start;
  if (a == "centre") return Align::centre;
  f.strip.fail("align must be start or centre");
}

// Fill and edge of a button surface by state, from the btn_* colours.
void button_surface(const Frame& f, const Box& b, double radius) {
  State s = state_of(f.index);
  // Index 1 counts as idle here. Pressed and current differ only in their fill; they share the
  // stronger edge.
  const Rgba& fill = c(f, s == State::pressed ? "btn_pressed" : s == State::current ? "btn_current" : "btn_fill");
  fill_rounded(f.cr, b, radius, fill);
  stroke_rounded(f.cr, b, radius, c(f, "btn_edge").with_alpha(s == State::idle ? 0.55 : 0.95),
                 s == State::idle ? 1.2 : 2.0);
}

// The current button carries a gold mark on its start (right) edge.
void current_mark(const Frame& f, const Box& b) {
  if (state_of(f.index) != State::current) return;
  // The bar is 4 wide, stands 5 in from the edge and spans the middle half of the height. For a
  // 200 x 60 frame inset by 3 it covers x 188 to 192 and y 16.5 to 43.5. It goes on after
  // button_surface, which would otherwise cover it.
  fill_rounded(f.cr, {b.x2 - 9, b.y1 + b.h() * 0.25, b.x2 - 5, b.y2 - b.h() * 0.25}, 2, c(f, "gold"));
}

// ---------------------------------------------------------------- screens

void splash(const Frame& f) {
  cairo_t* cr = f.cr;
  fill_vertical(cr, f.box(), c(f, "header"), c(f, "background"));
  // The star follows the frame's width, but the text boxes and rules below are fixed and centre on
  // x = 240, so they line up with it only in a frame 480 wide.
  double cx = f.w() / 2, cy = 250;
  star_path(cr, cx, cy, 92);
  set_colour(cr, c(f, "accent"));
  // The fill must preserve the path: a plain cairo_fill would clear it and leave the stroke below
  // with nothing to draw.
  cairo_fill_preserve(cr);
  set_colour(cr, c(f, "gold"));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  star_path(cr, cx, cy, 70);
  set_colour(cr, c(f, "gold").with_alpha(0.8));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  draw_icon(cr, "prayer", cx, cy + 4, 74, c(f, "emblem"));
  TextStyle title{f.art.title_family, 50, true, c(f, "heading")};
  label_in_box(cr, escape_markup(f.strip.text("title", f.index)), title, {40, 370, 440, 440});
  TextStyle sub = f.ui(24, "muted", false);
  label_in_box(cr, escape_markup(f.strip.text("subtitle", f.index)), sub, {40, 445, 440, 490});
  ornament_rule(cr, 150, 330, 510, c(f, "gold"));
  ornament_rule(cr, 60, 420, 740, c(f, "gold").with_alpha(0.6));
}

void spinner(const Frame& f) {
  for (int i = 0; i < 12; ++i) {
    double a = (i - f.index) * M_PI / 6 - M_PI / 2;  // the bright dot leads clockwise
    int age = (f.index - i + 12) % 12;
    double alpha = 1.0 - age / 12.0;
    fill_circle(f.cr, 36 + 26 * std::cos(-a), 36 + 26 * std::sin(-a), 3 + 2.2 * alpha,
                c(f, "gold").with_alpha(0.15 + 0.85 * alpha));
  }
}

// The screen's bands ("bands" = [header end, banner start]).
std::pair<double, double> bands(const Frame& f) {
  // The count is checked here because numbers() returns an empty list for a missing key instead of
  // failing.
  std::vector<int> b = f.strip.numbers("bands");
  if (b.size() != 2) f.strip.fail("needs bands = [header end, banner start]");
  return {b[0], b[1]};
}

// The header band with its title and tab row, shared by backdrop and overlay.
void header_band(const Frame& f, double bottom) {
  // The gradient stops halfway to the background colour, so an edge remains where the band ends;
  // the gold rule lies just inside that edge, from 3 to 1.5 above bottom.
  fill_vertical(f.cr, {0, 0, f.w(), bottom}, c(f, "header"), c(f, "header").mix(c(f, "background"), 0.5));
  cairo_rectangle(f.cr, 0, bottom - 3, f.w(), 1.5);
  set_colour(f.cr, c(f, "gold").with_alpha(0.7));
  cairo_fill(f.cr);
}

void banner_band(const Frame& f, double top) {
  cairo_rectangle(f.cr, 0, top, f.w(), f.h() - top);
  set_colour(f.cr, c(f, "header"));
  cairo_fill(f.cr);
  cairo_rectangle(f.cr, 0, top, f.w(), 1.5);
  set_colour(f.cr, c(f, "gold").with_alpha(0.7));
  cairo_fill(f.cr);
}

// Draws only the two bands and leaves the space between them unpainted, so that what lies under
// this strip shows through there.
void foreground(const Frame& f) {
  auto [header, banner] = bands(f);
  header_band(f, header);
  banner_band(f, banner);
}

// The ground goes first, then the same bands as foreground. Both strips need equal sizes and bands
// keys for their bands to coincide.
void backdrop(const Frame& f) {
  cairo_rectangle(f.cr, 0, 0, f.w(), f.h());
  set_colour(f.cr, c(f, "background"));
  cairo_fill(f.cr);
  foreground(f);
}

// With top at 0 the banner band fills the whole frame, so the strip's height sets the height of
// the cover.
void banner_cover(const Frame& f) { banner_band(f, 0); }

// A pill-shaped plaque for the screen's title ("plaque" = its box), clear
// of the list and Back buttons beside it and of the tabs below.
void title(const Frame& f) {
  std::vector<int> p = f.strip.numbers("plaque");
  if (p.size() != 4) f.strip.fail("needs plaque = [x1, y1, x2, y2]");
  Box plaque{double(p[0]), double(p[1]), double(p[2]), double(p[3])};
  // Half the height as radius makes the ends full half circles. The inner outline loses 4 of
  // radius for its inset of 4, which keeps the two concentric, and the text stays between the
  // round ends: for [100, 10, 380, 58], r is 24 and the text box is [124, 14, 356, 54].
  double r = plaque.h() / 2;
  fill_rounded(f.cr, plaque, r, c(f, "panel"));
  stroke_rounded(f.cr, plaque, r, c(f, "gold"), 2);
  stroke_rounded(f.cr, plaque.inset(4), r - 4, c(f, "gold").with_alpha(0.45), 1);
  TextStyle t{f.art.title_family, 30, true, c(f, "label")};
  label_in_box(f.cr, escape_markup(f.strip.text("labels", f.index)), t,
               {plaque.x1 + r, plaque.y1 + 4, plaque.x2 - r, plaque.y2 - 4});
}

// ---------------------------------------------------------------- buttons

// A round icon button (list, back, exit).
void round_icon(const Frame& f) {
  State s = state_of(f.index);
  // The 5 pixels left around the disc hold the shadow, which is the same disc moved down by 1.5.
  double cx = f.w() / 2, cy = f.h() / 2, r = f.w() / 2 - 5;
  const Rgba& fill = c(f, s == State::pressed ? "btn_pressed" : s == State::current ? "btn_current" : "surface");
  fill_circle(f.cr, cx, cy + 1.5, r, c(f, "shadow"));
  fill_circle(f.cr, cx, cy, r, fill);
  // Half the line's width comes off the radius, so that the outline ends where the fill does.
  stroke_circle(f.cr, cx, cy, r - 0.75, c(f, "gold"), 1.5);
  draw_icon(f.cr, f.strip.text("icon", f.index), cx, cy, r * 1.05, c(f, s == State::idle ? "icon" : "icon_on"));
}

// A filled round media button of the player.
void media_button(const Frame& f) {
  State s = state_of(f.index);
  std::string icon = f.strip.text("icon", f.index);
  double cx = f.w() / 2, cy = f.h() / 2, r = icon == "play" || icon == "pause" ? 28 : 23;
  // A copy, not a reference, because the pressed state changes it and the palette must stay as it
  // is.
  Rgba fill = c(f, "media");
  if (s == State::pressed) fill = fill.mix({0, 0, 0, 1}, 0.25);
  fill_circle(f.cr, cx, cy + 1.5, r, c(f, "shadow"));
  fill_circle(f.cr, cx, cy, r, fill);
  // The ring is drawn outside the disc with a gap of 1 pixel. Around a play button it reaches 28 +
  // 3 = 31 from the centre, so the frame must be at least 62 across.
  if (s == State::current) stroke_circle(f.cr, cx, cy, r + 2, c(f, "gold"), 2);
  draw_icon(f.cr, icon, cx + (icon == "play" ? 1.5 : 0), cy, r * 0.95, c(f, "media_icon"));
}

void push_button(const Frame& f) {
  Box b = f.box().inset(3);
  button_surface(f, b, f.strip.number("radius", 16));
  current_mark(f, b);
}

// Marks the current tab along its lower edge instead of calling current_mark. The bar starts 14 in
// from each side, more than the corner radius of 12, so it stays on the straight part of the edge.
void tab(const Frame& f) {
  Box b = f.box().inset(3);
  button_surface(f, b, 12);
  if (state_of(f.index) == State::current)
    fill_rounded(f.cr, {b.x1 + 14, b.y2 - 6, b.x2 - 14, b.y2 - 2}, 2, c(f, "gold"));
}

void list_item(const Frame& f) {
  Box b = f.box().inset(2);
  button_surface(f, b, 10);
  current_mark(f, b);
}

void drawer_item(const Frame& f) {
  Box b = f.box().inset(3);
  button_surface(f, b, 16);
  current_mark(f, b);
}

// The direction completes the icon's name, so "left" asks for chevron-left; a direction without
// such an icon fails in draw_icon.
void chevron(const Frame& f) {
  draw_icon(f.cr, "chevron-" + f.strip.text("direction", f.index), f.w() / 2, f.h() / 2, f.w() * 0.8, c(f, "gold"));
}

// Frame 1 is the chosen state; any other frame shows the empty ring.
void radio(const Frame& f) {
  double cx = f.w() / 2, cy = f.h() / 2;
  stroke_circle(f.cr, cx, cy, 13, c(f, "gold"), 2.5);
  if (f.index == 1) fill_circle(f.cr, cx, cy, 7.5, c(f, "gold"));
}

// On and off switch: frame 0 off, the last frame on. Following the
// right-to-left layout, the knob travels from the right (off) to the left.
void toggle(const Frame& f) {
  // Dividing by frames - 1 puts the last frame exactly at 1, fully on. The strip therefore needs
  // at least two frames.
  double t = f.index / double(f.strip.frames - 1);
  // Eases both ends of the travel: a quarter of the way through the frames, t = 0.25 gives 0.156,
  // while 0.5 stays 0.5.
  double eased = t * t * (3 - 2 * t);
  Box track{8, 7, f.w() - 8, f.h() - 7};
  fill_rounded(f.cr, track, track.h() / 2, c(f, "track_off").mix(c(f, "track_on"), eased));
  stroke_rounded(f.cr, track, track.h() / 2, c(f, "gold").with_alpha(0.6), 1.2);
  double r = track.h() / 2 - 3.5;
  // Goes from the right stop to the left one, each a knob's radius plus 3.5 inside the track. In
  // an 80 x 40 frame the track runs from 8 to 72 and r is 9.5, so x goes from 59 down to 21.
  double x = (track.x2 - 3.5 - r) + ((track.x1 + 3.5 + r) - (track.x2 - 3.5 - r)) * eased;
  fill_circle(f.cr, x, f.h() / 2 + 1, r, {0, 0, 0, 0.18});
  fill_circle(f.cr, x, f.h() / 2, r, c(f, "knob"));
}

// ---------------------------------------------------------------- labels

void label(const Frame& f) {
  // The colour may differ from frame to frame, but text_size is one number for the whole strip.
  // The role is looked up in the frame's palette.
  TextStyle t = f.ui(f.strip.number("text_size", 24), f.strip.text_if("colour", f.index).value_or("label"));
  t.align = align_of(f);
  label_in_box(f.cr, escape_markup(f.strip.text("labels", f.index)), t, text_box(f));
}

// A surah's name from the Quran extract, one surah per frame ("surahs").
void surah_label(const Frame& f) {
  std::vector<int> surahs = f.strip.numbers("surahs");
  // numbers() does not compare its length with the frame count as text() does, so it is checked
  // here, before the list is indexed by frame.
  if (int(surahs.size()) != f.strip.frames) f.strip.fail("needs one surah number per frame");
  // The prefix is joined to the name as it stands; a space between them must be part of the
  // prefix.
  std::string name = f.strip.text_if("prefix", f.index).value_or("") + quran_text(f.art).name(surahs[size_t(f.index)]);
  label_in_box(f.cr, escape_markup(name), f.ui(f.strip.number("text_size", 24), "label"), text_box(f));
}

void icon(const Frame& f) {
  draw_icon(f.cr, f.strip.text("icons", f.index), f.w() / 2, f.h() / 2, f.w() * 0.72, c(f, "icon"));
}

// ---------------------------------------------------------------- drawer

void drawer_panel(const Frame& f) {
  cairo_t* cr = f.cr;
  fill_vertical(cr, f.box(), c(f, "panel"), c(f, "panel_deep"));
  cairo_rectangle(cr, f.w() - 3, 0, 3, f.h());
  set_colour(cr, c(f, "gold"));
  cairo_fill(cr);
  // The panel's top 60 pixels lie above the screen; the visible part
  // starts 26 pixels in from its left edge.
  double cx = 210;
  star_path(cr, cx, 128, 26);
  set_colour(cr, c(f, "gold"));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  draw_icon(cr, "prayer", cx, 129, 26, c(f, "gold"));
  TextStyle t{f.art.title_family, 30, true, c(f, "label")};
  label_in_box(cr, escape_markup(f.strip.text("title", f.index)), t, {60, 152, 360, 208});
  ornament_rule(cr, 90, 330, 222, c(f, "gold"));
  // Below the sixth item (at 600 on the screen); the panel reaches the
  // screen's bottom.
  ornament_rule(cr, 90, 330, 720, c(f, "gold").with_alpha(0.6));
}

void drawer_handle(const Frame& f) {
  // Starting at -20 with a corner radius of 20 puts the left corners wholly outside the frame, so
  // the edge at x = 0 is straight.
  Box tab_box{-20, 14, f.w() - 10, f.h() - 14};  // the flat left side joins the panel
  fill_rounded(f.cr, tab_box, 20, c(f, "panel"));
  stroke_rounded(f.cr, tab_box, 20, c(f, "gold"), 2);
  // Three grip lines, fixed from y = 38 to 74. Their middle is 56, which is the middle of the
  // handle only in a frame 112 high.
  for (double x : {14.0, 22.0, 30.0}) fill_rounded(f.cr, {x - 1.2, 38, x + 1.2, 74}, 1.2, c(f, "gold"));
}

// ---------------------------------------------------------------- scrolling

void scroll_bar(const Frame& f) {
  Box b{f.w() / 2 - 3, 6, f.w() / 2 + 3, f.h() - 6};
  fill_rounded(f.cr, b, 3, c(f, "line"));
}

// Wider than the bar it runs on, 14 against 6, with three short grip lines set 6 apart around the
// frame's centre.
void scroll_thumb(const Frame& f) {
  Box b{f.w() / 2 - 7, 4, f.w() / 2 + 7, f.h() - 4};
  fill_rounded(f.cr, b, 7, c(f, "gold"));
  for (double y : {-6.0, 0.0, 6.0})
    fill_rounded(f.cr, {f.w() / 2 - 3.5, f.h() / 2 + y - 0.8, f.w() / 2 + 3.5, f.h() / 2 + y + 0.8}, 0.8,
                 c(f, "surface"));
}

// ---------------------------------------------------------------- panels

// A card of the content band: shadow, surface and a gold edge.
void card(const Frame& f, const Box& b, double radius) {
  fill_rounded(f.cr, {b.x1, b.y1 + 3, b.x2, b.y2 + 3}, radius, c(f, "shadow"));
  fill_rounded(f.cr, b, radius, c(f, "surface"));
  stroke_rounded(f.cr, b, radius, c(f, "gold").with_alpha(0.8), 1.5);
}

void panel(const Frame& f) { card(f, f.box().inset(4), 24); }

// The message toast's plaque: a card with a double gold edge, like the
// title plaque it covers but in the content's colours.
void toast(const Frame& f) {
  Box b = f.box().inset(4);
  double r = 20;
  card(f, b, r);
  stroke_rounded(f.cr, b.inset(4), r - 4, c(f, "gold").with_alpha(0.45), 1);
}

// The theme dialog: a panel whose top 60 pixels are its title band.
void dialog(const Frame& f) {
  panel(f);
  ornament_rule(f.cr, 40, f.w() - 40, 62, c(f, "gold"));
}

void dialog_title(const Frame& f) {
  TextStyle t = f.ui(28, "heading");
  label_in_box(f.cr, escape_markup(f.strip.text("labels", f.index)), t, {20, 8, f.w() - 20, 58});
}

// The player: a band of the screen's colour whose top fades the list out,
// and on it one card: the artwork in a well at its left, a faint divider,
// and the column of the surah's name, a rule, the buttons and the times.
void player_panel(const Frame& f) {
  // Most of the fade in its upper half, so a row's edge in its lower half
  // is all but gone.
  double fade = f.strip.number("fade", 0);
  const Rgba& ground = c(f, "background");
  fill_vertical(f.cr, {0, 0, f.w(), fade / 2}, ground.with_alpha(0), ground.with_alpha(0.85));
  fill_vertical(f.cr, {0, fade / 2, f.w(), fade}, ground.with_alpha(0.85), ground);
  cairo_rectangle(f.cr, 0, fade, f.w(), f.h() - fade);
  set_colour(f.cr, c(f, "background"));
  cairo_fill(f.cr);
  card(f, box_key(f, "card"), 22);
  Box art = box_key(f, "artwork");
  Box well{art.x1 - 5, art.y1 - 5, art.x2 + 5, art.y2 + 5};
  fill_rounded(f.cr, well, 19, c(f, "note"));
  stroke_rounded(f.cr, well, 19, c(f, "gold").with_alpha(0.35), 1);
  std::vector<int> column = f.strip.numbers("column");
  if (column.size() != 2) f.strip.fail("needs column = [x1, x2]");
  double divider = f.strip.number("divider_x", 0);
  fill_rounded(f.cr, {divider - 0.6, well.y1 + 8, divider + 0.6, well.y2 - 8}, 0.6, c(f, "gold").with_alpha(0.4));
  ornament_rule(f.cr, column[0] + 10, column[1] - 10, f.strip.number("rule_y", 0), c(f, "gold").with_alpha(0.5));
}

// The page viewer's control bar: a card for its two buttons and the page
// label below them, with a rule that leads to the label.
void control_bar(const Frame& f) {
  card(f, box_key(f, "face"), 18);  // the radius of the page's window for it (tools/art/quran.cpp)
  std::vector<int> rule = f.strip.numbers("rule");
  if (rule.size() != 3) f.strip.fail("needs rule = [x1, x2, y]");
  ornament_rule(f.cr, rule[0], rule[1], rule[2], c(f, "gold").with_alpha(0.5));
}

void artwork(const Frame& f) {
  Box b = f.box().inset(2);
  double phase = f.index / double(f.strip.frames);
  cairo_save(f.cr);
  rounded_rect(f.cr, b, 14);
  cairo_clip(f.cr);  // the gradient keeps to the rounded frame
  fill_vertical(f.cr, b, c(f, "panel"), c(f, "panel_deep"));
  cairo_restore(f.cr);
  stroke_rounded(f.cr, b, 14, c(f, "gold"), 2);
  if (f.strip.text("motif", f.index) == "lantern")
    draw_lantern(f.cr, f.w() / 2, f.h() / 2, f.w() * 0.75, phase, c(f, "gold"), c(f, "glow"));
  else
    draw_book_stand(f.cr, f.w() / 2, f.h() / 2, f.w() * 0.75, phase, c(f, "gold"), c(f, "glow"));
}

// The qibla dial's ring: a disc with a tick every ten degrees, the same
// all round so that the app may turn the marks it draws over it.
void dial(const Frame& f) {
  cairo_t* cr = f.cr;
  double cx = f.w() / 2, cy = f.h() / 2, r = f.w() / 2 - 4;
  fill_circle(cr, cx, cy + 1.5, r, c(f, "shadow"));
  fill_circle(cr, cx, cy, r, c(f, "background"));
  stroke_circle(cr, cx, cy, r - 0.75, c(f, "gold"), 1.5);
  set_colour(cr, c(f, "gold").with_alpha(0.7));
  cairo_set_line_width(cr, 1.2);
  for (int tick = 0; tick < 36; ++tick) {
    double a = tick * M_PI / 18;
    cairo_move_to(cr, cx + std::sin(a) * (r - 4), cy - std::cos(a) * (r - 4));
    cairo_line_to(cr, cx + std::sin(a) * (r - 9), cy - std::cos(a) * (r - 9));
  }
  cairo_stroke(cr);
}

void toolbar(const Frame& f) {
  cairo_rectangle(f.cr, 0, 0, f.w(), f.h());
  set_colour(f.cr, c(f, "header"));
  cairo_fill(f.cr);
  cairo_rectangle(f.cr, 0, f.h() - 1.5, f.w(), 1.5);
  set_colour(f.cr, c(f, "gold").with_alpha(0.8));
  cairo_fill(f.cr);
  TextStyle t = f.ui(24, "heading");
  label_in_box(f.cr, escape_markup(f.strip.text("title", f.index)), t, {120, 6, 360, f.h() - 6});
}

// Paints nothing, so the frame stays as the new surface was made.
void clear(const Frame&) {}

// The test-mode advertising service's banner and full-screen
// advertisement: diagonal stripes and a plain caption, so that nobody
// takes them for real advertisements.
void test_stripes(const Frame& f, const Box& b, double radius) {
  fill_rounded(f.cr, b, radius, c(f, "note"));
  // The clip keeps the stripes inside the rounded corners. It must be undone before the outline is
  // stroked, or the part of the line outside the box would be cut off.
  cairo_save(f.cr);
  rounded_rect(f.cr, b, radius);
  cairo_clip(f.cr);
  set_colour(f.cr, c(f, "gold").with_alpha(0.18));
  cairo_set_line_width(f.cr, 8);
  // Each stripe climbs at 45 degrees, moving right by the box's height. The first starts one
  // height left of the box, so that the upper left corner is covered too.
  for (double x = b.x1 - b.h(); x < b.x2; x += 22) {
    cairo_move_to(f.cr, x, b.y2);
    cairo_line_to(f.cr, x + b.h(), b.y1);
  }
  cairo_stroke(f.cr);
  cairo_restore(f.cr);
  stroke_rounded(f.cr, b, radius, c(f, "gold"), 1.5);
}

void test_banner(const Frame& f) {
  Box b = f.box().inset(1);
  test_stripes(f, b, 8);
  label_in_box(f.cr, escape_markup(f.strip.text("title", f.index)), f.ui(20, "heading"), b.inset(6));
}

void test_full_screen(const Frame& f) {
  cairo_rectangle(f.cr, 0, 0, f.w(), f.h());
  set_colour(f.cr, c(f, "background"));
  cairo_fill(f.cr);
  test_stripes(f, {40, 180, f.w() - 40, f.h() - 180}, 24);
  label_in_box(f.cr, escape_markup(f.strip.text("title", f.index)), f.ui(34, "heading"), {60, 300, f.w() - 60, 380});
  label_in_box(f.cr, escape_markup(f.strip.text("subtitle", f.index)), f.ui(20, "muted", false),
               {60, 400, f.w() - 60, 460});
  // The close button, where the service takes a release to close it.
  std::vector<int> close = f.strip.numbers("close");
  // Drawn last, so that the button lies over the stripes. The three numbers are used as they are,
  // in the frame's own pixels.
  if (close.size() != 3) f.strip.fail("needs close = [x, y, radius]");
  fill_circle(f.cr, close[0], close[1], close[2], c(f, "surface"));
  stroke_circle(f.cr, close[0], close[1], close[2] - 0.75, c(f, "gold"), 1.5);
  draw_icon(f.cr, "close", close[0], close[1], close[2] * 1.05, c(f, "icon"));
}

const std::map<std::string, Look> looks = {
    {"splash", splash},
    {"dial", dial},
    {"spinner", spinner},
    {"backdrop", backdrop},
    {"foreground", foreground},
    {"banner_cover", banner_cover},
    {"title", title},
    {"round_icon", round_icon},
    {"media_button", media_button},
    {"push_button", push_button},
    {"tab", tab},
    {"list_item", list_item},
    {"drawer_item", drawer_item},
    {"chevron", chevron},
    {"radio", radio},
    {"switch", toggle},
    {"label", label},
    {"surah_label", surah_label},
    {"icon", icon},
    {"drawer_panel", drawer_panel},
    {"drawer_handle", drawer_handle},
    {"scroll_bar", scroll_bar},
    {"scroll_thumb", scroll_thumb},
    {"panel", panel},
    {"dialog", dialog},
    {"toast", toast},
    {"dialog_title", dialog_title},
    {"player_panel", player_panel},
    {"control_bar", control_bar},
    {"artwork", artwork},
    {"toolbar", toolbar},
    {"clear", clear},
    {"test_banner", test_banner},
    {"test_full_screen", test_full_screen},
    {"page", draw_page},
    {"quran_page", draw_quran_page},
    {"surah_table", draw_surah_table},
};

}  // namespace

TextStyle Frame::ui(double size, const std::string& colour, bool bold) const {
  // The family is the same for every size. An unknown colour role throws from the palette lookup.
  return {art.ui_family, size, bold, pal[colour]};
}

// Frames above 3 count as idle too, so a longer strip does not fail.
State state_of(int frame) { return frame == 2 ? State::pressed : frame == 3 ? State::current : State::idle; }

// Leaves the failure to the caller, which can name the strip that asked for the unknown look.
Look find_look(const std::string& name) {
  auto it = looks.find(name);
  return it == looks.end() ? nullptr : it->second;
}

}  // namespace art
