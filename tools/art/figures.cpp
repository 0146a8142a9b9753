#include "art/figures.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace art {
namespace {

// Figure units: x forwards (towards the qibla, to the right), y up from the
// floor; a figure standing is about 100 units tall.
struct P {
  double x, y;
};
struct Circle {
  P c;
  double r;
};
using Line = std::vector<P>;

// One position: the robe (a torso from hip to shoulder and, below the
// waist, the outline around some circles), the head, and the visible
// sleeves, hands and feet as round-ended lines. "near" is the figure's
// right side, towards the viewer; "far" its left, behind the body.
struct Pose {
  P hip, shoulder;
  P head;
  double head_up;               // degrees: the direction from chin to crown
  bool head_turned = false;     // turned towards the right shoulder (the salam)
  std::vector<Circle> skirt;    // the robe below the waist
  Line near_arm, near_hand;     // shoulder, elbow, wrist; wrist to fingertips
  Line index;                   // the right index finger, pointing
  Line far_arm, far_hand;
  bool far_arm_in_front = false;  // the left forearm lies in front of the body
  Line near_foot, far_foot;     // heel to toes
  // Under the robe: the feet of the standing positions (the hem covers
  // their ankles) and the left foot laid flat under the seat.
  bool near_foot_under_robe = false, far_foot_under_robe = false;
};

// The robe of the standing positions: straight to just above the ankles,
// a little wider at the hem.
const std::vector<Circle> kStandingRobe = {{{0, 50}, 9}, {{0, 17}, 11}, {{-9, 7.8}, 2.5}, {{10.5, 7.8}, 2.5}};
// From the ankle under the hem down to the heel and on to the toes; the
// left foot a little ahead, as it shows behind the right.
const Line kStandingNearFoot = {{1, 6.5}, {0.5, 2.4}, {13, 2.2}};
const Line kStandingFarFoot = {{3.5, 6.5}, {3, 2.4}, {15.5, 2.2}};

// The sitting of the three last positions: on the left foot laid flat
// (toes back), the right foot upright on its toes (bent towards the qibla),
// the hands on the thighs, the fingers reaching the knees.
Pose sitting_pose() {
  Pose p;
  p.hip = {-5, 15};
  p.shoulder = {-3.5, 45};
  p.head = {-2, 58};
  p.head_up = 90;
  p.skirt = {{{-5, 15}, 10}, {{16, 7}, 7}, {{-9, 7}, 6}};
  p.near_arm = {{-3, 44}, {1, 28}, {9, 19.5}};
  p.near_hand = {{9, 19.5}, {16.5, 16.2}};
  p.near_foot = {{-12.5, 14.5}, {-9.5, 2.3}, {-4, 2.3}};
  p.far_foot = {{-1, 2.3}, {-20, 2.3}};
  p.far_foot_under_robe = true;
  return p;
}

Pose pose_of(Position position) {
  Pose p;
  p.hip = {0, 50};
  p.shoulder = {0, 80};
  p.head = {1.5, 94};
  p.head_up = 90;
  p.skirt = kStandingRobe;
  p.near_foot = kStandingNearFoot;
  p.far_foot = kStandingFarFoot;
  p.near_foot_under_robe = p.far_foot_under_robe = true;
  switch (position) {
    case Position::standing:  // the right hand over the left, below the chest
      p.near_arm = {{0.5, 80}, {-1.5, 63}, {9, 68.5}};
      p.near_hand = {{9, 68.5}, {13.5, 67.5}};
      p.far_arm = {{-0.5, 61}, {10, 65.5}};
      p.far_hand = {{10, 65.5}, {14.5, 64}};
      p.far_arm_in_front = true;
      return p;
    case Position::takbir:  // both hands raised to the ears, palms forwards
      p.near_arm = {{0.5, 80}, {6, 66}, {5, 81}};
      p.near_hand = {{5, 81}, {5.5, 93}};
      p.far_arm = {{0.5, 80}, {9, 67}, {9.5, 81.5}};
      p.far_hand = {{9.5, 81.5}, {10.5, 93}};
      return p;
    case Position::bowing:  // the back level, the head in line, hands on the knees (the left hidden)
      p.hip = {0, 52};
      p.shoulder = {29, 53};
      p.head = {41, 53.5};
      p.head_up = 0;
      p.near_arm = {{28.5, 49}, {19, 39}, {10, 31.5}};
      p.near_hand = {{10, 31.5}, {11.5, 24.5}};
      return p;
    case Position::rising:  // upright again, the arms at the sides
      p.near_arm = {{0.5, 80}, {1, 63}, {2, 47}};
      p.near_hand = {{2, 47}, {2.5, 40}};
      return p;
    case Position::prostration:  // forehead and nose, palms, knees and toes on the floor
      p.hip = {-3, 30};
      p.shoulder = {24, 17};
      p.head = {35, 6.8};
      p.head_up = 0;
      p.skirt = {{{-3, 30}, 9.5}, {{2, 6.5}, 6.5}, {{-20, 9}, 4.5}};
      p.near_arm = {{24, 17}, {13.5, 12}, {20, 2.2}};  // the elbow raised, away from the body
      p.near_hand = {{20, 2.2}, {28, 2.2}};
      p.far_arm = {{24, 17}, {10.5, 12.5}, {15.5, 2.2}};
      p.far_hand = {{15.5, 2.2}, {23.5, 2.2}};
      p.near_foot = {{-24.5, 12}, {-21.5, 2.3}, {-16, 2.3}};
      p.far_foot = {{-28, 12}, {-25, 2.3}, {-19.5, 2.3}};
      p.near_foot_under_robe = p.far_foot_under_robe = false;  // both upright behind the robe's hem
      return p;
    case Position::sitting:
      return sitting_pose();
    case Position::tashahhud:  // the right hand closed, its index finger pointing
      p = sitting_pose();
      p.near_hand = {{9, 19.5}, {12.5, 18.8}};
      p.index = {{12.5, 20}, {19.5, 21.5}};
      return p;
    case Position::salam:  // the head turned to the right, then to the left
      p = sitting_pose();
      p.head_turned = true;
      return p;
  }
  return p;
}

// Widths, in figure units.
constexpr double kTorso = 18, kSleeve = 7, kHand = 4.4, kFoot = 4.6, kFinger = 1.9;
constexpr double kGap = 2;                  // the ground's colour around each limb
constexpr double kHeadRx = 6.4, kHeadRy = 7.4;  // half the head's depth and height

struct Colours {
  Rgba robe, robe_far, skin, skin_far, ground, mark;
};

void line_path(cairo_t* cr, const Line& l) {
  cairo_new_path(cr);
  for (size_t i = 0; i < l.size(); ++i)
    (i ? cairo_line_to : cairo_move_to)(cr, l[i].x, l[i].y);
}

// A round-ended line with a rim of the ground's colour, so that it stands
// out from what lies behind it in the same colour.
void limb(cairo_t* cr, const Line& l, double width, const Rgba& c, const Rgba& ground) {
  if (l.empty()) return;
  line_path(cr, l);
  cairo_set_line_width(cr, width + 2 * kGap);
  set_colour(cr, ground);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width);
  set_colour(cr, c);
  cairo_stroke(cr);
}

// The convex outline around the circles, counter-clockwise.
Line hull(const std::vector<Circle>& circles) {
  Line pts;
  for (const Circle& c : circles)
    for (int a = 0; a < 36; ++a)
      pts.push_back({c.c.x + c.r * std::cos(a * M_PI / 18), c.c.y + c.r * std::sin(a * M_PI / 18)});
  std::sort(pts.begin(), pts.end(), [](P a, P b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto turn = [](P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  Line out(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && turn(out[k - 2], out[k - 1], pts[i]) <= 0) --k;
    out[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && turn(out[k - 2], out[k - 1], pts[i]) <= 0) --k;
    out[k++] = pts[i];
  }
  out.resize(k - 1);
  return out;
}

// The robe as one shape: the rims of torso and skirt first, then both
// fills, so that no rim shows at the waist.
void robe(cairo_t* cr, const Pose& p, const Colours& c) {
  Line skirt = hull(p.skirt);
  for (int pass = 0; pass < 2; ++pass) {
    const Rgba& colour = pass ? c.robe : c.ground;
    double rim = pass ? 0 : 2 * kGap;
    line_path(cr, skirt);
    cairo_close_path(cr);
    set_colour(cr, colour);
    if (pass) {
      cairo_fill(cr);
    } else {
      cairo_set_line_width(cr, rim);
      cairo_stroke(cr);
    }
    line_path(cr, {p.hip, p.shoulder});
    cairo_set_line_width(cr, kTorso + rim);
    cairo_stroke(cr);
  }
}

// The head, a plain oval without a face, under a cap; turned, it shows
// from the front with the cap level, between two arrowheads that tell the
// turn to either side.
void head(cairo_t* cr, const Pose& p, const Colours& c) {
  cairo_save(cr);
  cairo_translate(cr, p.head.x, p.head.y);
  cairo_rotate(cr, (p.head_up - 90) * M_PI / 180);
  auto oval = [&] {
    cairo_save(cr);
    cairo_scale(cr, kHeadRx, kHeadRy);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
  };
  oval();
  cairo_set_line_width(cr, 2 * kGap);
  set_colour(cr, c.ground);
  cairo_stroke_preserve(cr);
  set_colour(cr, c.skin);
  cairo_fill(cr);
  // The cap: above a line that runs lower at the back of the head, which
  // shows where the figure faces; level when the head is turned.
  double front = p.head_turned ? 2.2 : 3.2, back = p.head_turned ? 2.2 : 0.6;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, -kHeadRx - 1, back);
  cairo_line_to(cr, kHeadRx + 1, front);
  cairo_line_to(cr, kHeadRx + 1, kHeadRy + 1);
  cairo_line_to(cr, -kHeadRx - 1, kHeadRy + 1);
  cairo_close_path(cr);
  cairo_clip(cr);
  oval();
  set_colour(cr, c.robe);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_restore(cr);
  if (!p.head_turned) return;
  // A small arrowhead on either side of the turned head.
  set_colour(cr, c.mark);
  for (int side : {-1, 1}) {
    double tip = p.head.x + side * (kHeadRx + 7), y = p.head.y - 1;
    cairo_new_path(cr);
    cairo_move_to(cr, tip, y);
    cairo_line_to(cr, tip - side * 4.5, y + 3.2);
    cairo_line_to(cr, tip - side * 4.5, y - 3.2);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

void draw_pose(cairo_t* cr, const Pose& p, const Colours& c) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (p.far_foot_under_robe) limb(cr, p.far_foot, kFoot, c.skin_far, c.ground);
  if (p.near_foot_under_robe) limb(cr, p.near_foot, kFoot, c.skin, c.ground);
  if (!p.far_arm_in_front) {
    limb(cr, p.far_arm, kSleeve, c.robe_far, c.ground);
    limb(cr, p.far_hand, kHand, c.skin_far, c.ground);
  }
  robe(cr, p, c);
  if (p.far_arm_in_front) {
    limb(cr, p.far_arm, kSleeve, c.robe_far, c.ground);
    limb(cr, p.far_hand, kHand, c.skin_far, c.ground);
  }
  if (!p.far_foot_under_robe) limb(cr, p.far_foot, kFoot, c.skin_far, c.ground);
  if (!p.near_foot_under_robe) limb(cr, p.near_foot, kFoot, c.skin, c.ground);
  head(cr, p, c);
  limb(cr, p.near_arm, kSleeve, c.robe, c.ground);
  limb(cr, p.near_hand, kHand, c.skin, c.ground);
  limb(cr, p.index, kFinger, c.skin, c.ground);
}

struct Named {
  const char* name;
  Position position;
};

// In the order of the prayer.
constexpr Named kNames[] = {
    {"takbir", Position::takbir},       {"standing", Position::standing},
    {"bowing", Position::bowing},       {"rising", Position::rising},
    {"prostration", Position::prostration}, {"sitting", Position::sitting},
    {"tashahhud", Position::tashahhud}, {"salam", Position::salam},
};

}  // namespace

Position position_named(const std::string& name) {
  for (const Named& n : kNames)
    if (name == n.name) return n.position;
  std::string known;
  for (const Named& n : kNames) known += std::string(known.empty() ? "" : ", ") + n.name;
  throw ArtFailure("no position named \"" + name + "\" (known: " + known + ")");
}

Figure::Figure(Position position, const Palette& pal, double scale) : mat_(pal["figure_mat"]), scale_(scale) {
  Colours c;
  c.ground = pal["background"];
  c.robe = pal["figure"];
  c.skin = pal["figure_skin"];
  c.robe_far = c.robe.mix(c.ground, 0.42);
  c.skin_far = c.skin.mix(c.ground, 0.38);
  c.mark = pal["gold"];
  picture_ = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* cr = cairo_create(picture_);
  cairo_scale(cr, scale, -scale);  // y up, the floor at 0
  draw_pose(cr, pose_of(position), c);
  cairo_destroy(cr);
  double x, y, w, h;
  cairo_recording_surface_ink_extents(picture_, &x, &y, &w, &h);
  ink_ = {x, y, x + w, 0};
}

Figure::~Figure() { cairo_surface_destroy(picture_); }

double Figure::mat_height() const { return 2.4 * scale_; }

void Figure::draw(cairo_t* cr, double x, double floor, double mat_width) const {
  double mat = mat_height(), across = std::max(mat_width, width());
  fill_rounded(cr, {x - across / 2, floor, x + across / 2, floor + mat}, mat / 2, mat_);
  cairo_save(cr);
  cairo_set_source_surface(cr, picture_, x - ink_.cx(), floor);
  cairo_paint(cr);
  cairo_restore(cr);
}

void write_positions_sheet(const Art& art, const std::string& out_png) {
  constexpr double kScale = 2.2, kCell = 190, kRow = 300, kCaption = 34;
  const char* themes[] = {"light", "dark"};
  cairo_surface_t* sheet = new_surface(int(kCell * std::size(kNames)), int(kRow * std::size(themes)));
  cairo_t* cr = cairo_create(sheet);
  for (size_t t = 0; t < std::size(themes); ++t) {
    const Palette& pal = art.palette(themes[t]);
    double top = kRow * double(t);
    cairo_rectangle(cr, 0, top, kCell * std::size(kNames), kRow);
    set_colour(cr, pal["background"]);
    cairo_fill(cr);
    for (size_t i = 0; i < std::size(kNames); ++i) {
      double centre = kCell * (double(std::size(kNames) - 1 - i) + 0.5);  // right to left, in the prayer's order
      Figure(kNames[i].position, pal, kScale).draw(cr, centre, top + kRow - kCaption - 8, kCell - 24);
      Text caption(cr, kNames[i].name, {art.latin_family, 17, false, pal["muted"], Align::centre}, kCell);
      caption.draw(cr, centre - kCell / 2, top + kRow - kCaption + 2);
    }
  }
  cairo_destroy(cr);
  write_png(sheet, out_png);
  cairo_surface_destroy(sheet);
}

}  // namespace art
