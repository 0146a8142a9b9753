// Draws the app's icon for the desktop menu: the emblem of the splash
// screen (the green eight-pointed star with its gold edges and the mosque),
// in the light theme's colours from the art manifest, with the art
// generator's own shapes.
//
//   prayer-app-icon [--maskable] ART_TOML OUT_DIR NAME SIZE...
//
// writes OUT_DIR/<size>/NAME.png, a transparent square of each size, and
// OUT_DIR/NAME.svg, the same drawing as vectors. --maskable writes the
// PNGs only, for a home screen that cuts icons to its own shape: the square
// filled with the light theme's header colour and the emblem inside the
// circle that every such shape keeps (its diameter 80 % of the side).
#include <cairo-svg.h>
#include <cairo.h>
#include <toml++/toml.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "art/icons.hpp"
#include "art/paint.hpp"

namespace {

// The icon is drawn on a square of this side and scaled to each size. The
// proportions are those of the splash's emblem (a star of radius 92 around
// a mosque 74 wide), with edges a little bolder so that they hold at 48 px.
constexpr double kSide = 200;
constexpr double kStarRadius = 92;
constexpr double kInnerStarRadius = 70;
constexpr double kEdgeWidth = 4;
constexpr double kInnerEdgeWidth = 2;
constexpr double kMosqueSize = 74;
constexpr double kMosqueDrop = 4;  // the mosque sits a little below the centre
constexpr int kSvgSide = 256;
// The emblem's share of a maskable icon's side: the star's points reach
// the kept circle, less a margin.
constexpr double kMaskableScale = 0.8 * kSide / (2 * kStarRadius + kEdgeWidth) * 0.95;

struct Colours {
  art::Rgba star, edge, mosque, ground;
};

// The light palette's accent, gold, emblem and header colours.
Colours palette(const std::string& art_toml) {
  toml::table root = toml::parse_file(art_toml);
  auto colour = [&](const char* role) {
    auto text = root.at_path(std::string("art.palette.light.") + role).value<std::string>();
    if (!text) throw art::ArtFailure(art_toml + ": art.palette.light has no " + role);
    return art::parse_colour(*text);
  };
  return {colour("accent"), colour("gold"), colour("emblem"), colour("header")};
}

void draw_emblem(cairo_t* cr, const Colours& c, double side) {
  cairo_scale(cr, side / kSide, side / kSide);
  const double centre = kSide / 2;
  art::star_path(cr, centre, centre, kStarRadius);
  art::set_colour(cr, c.star);
  cairo_fill_preserve(cr);
  art::set_colour(cr, c.edge);
  cairo_set_line_width(cr, kEdgeWidth);
  cairo_stroke(cr);
  art::star_path(cr, centre, centre, kInnerStarRadius);
  art::set_colour(cr, c.edge.with_alpha(0.8));
  cairo_set_line_width(cr, kInnerEdgeWidth);
  cairo_stroke(cr);
  art::draw_icon(cr, "prayer", centre, centre + kMosqueDrop, kMosqueSize, c.mosque);
}

void write_png_icon(const Colours& c, int side, bool maskable, const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  cairo_surface_t* surface = art::new_surface(side, side);
  cairo_t* cr = cairo_create(surface);
  if (maskable) {
    art::set_colour(cr, c.ground);
    cairo_paint(cr);
    double inset = side * (1 - kMaskableScale) / 2;
    cairo_translate(cr, inset, inset);
    draw_emblem(cr, c, side * kMaskableScale);
  } else {
    draw_emblem(cr, c, side);
  }
  cairo_destroy(cr);
  art::write_png(surface, file.string());
  cairo_surface_destroy(surface);
}

void write_svg_icon(const Colours& c, const std::filesystem::path& file) {
  cairo_surface_t* surface = cairo_svg_surface_create(file.c_str(), kSvgSide, kSvgSide);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(surface);
  draw_emblem(cr, c, kSvgSide);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) throw art::ArtFailure("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
  bool maskable = argc > 1 && std::string(argv[1]) == "--maskable";
  if (maskable) {
    --argc;
    ++argv;
  }
  if (argc < 5) {
    std::cerr << "usage: prayer-app-icon [--maskable] ART_TOML OUT_DIR NAME SIZE...\n";
    return 2;
  }
  try {
    Colours colours = palette(argv[1]);
    std::filesystem::path out = argv[2];
    std::string name = argv[3];
    for (int i = 4; i < argc; ++i) {
      int side = std::stoi(argv[i]);
      if (side < 16 || side > 1024) throw art::ArtFailure(std::string("size out of range: ") + argv[i]);
      write_png_icon(colours, side, maskable, out / std::to_string(side) / (name + ".png"));
    }
    if (!maskable) write_svg_icon(colours, out / (name + ".svg"));
  } catch (const std::exception& e) {
    std::cerr << "prayer-app-icon: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
