/*
 * Runs the looks and writes their frames as PNG files, joins all frames into one contact sheet,
 * and measures where a PNG has anything drawn. Generated frames and the artist's frames live in
 * parallel folders by strip and frame number; where both exist the artist's is shown, though the
 * generated one is still written. The contact sheet reads finished files and draws no look itself,
 * so the strips must have been generated first.
 */
#include "art/output.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>

#include "art/looks.hpp"

namespace art {
namespace fs = std::filesystem;
namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// On failure cairo returns a surface in an error state, not a null pointer, so the status must be
// asked. The smart pointer releases that surface too when the exception leaves.
SurfacePtr read_png(const std::string& path) {
  SurfacePtr s(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) throw ArtFailure(path + ": not a readable PNG");
  return s;
}

// The file the app shows for a frame: the artist's if there is one.
std::string shown_frame(const Art& art, const std::string& generated_dir, const std::string& strip, int frame) {
  std::string artist = artist_frame(art, strip, frame);
  return fs::exists(artist) ? artist : generated_frame(generated_dir, strip, frame);
}

}  // namespace

std::string generated_frame(const std::string& generated_dir, const std::string& strip, int frame) {
  return generated_dir + "/art/" + strip + "/" + std::to_string(frame) + ".png";
}

std::string artist_frame(const Art& art, const std::string& strip, int frame) {
  return art.path("assets/art/" + strip + "/" + std::to_string(frame) + ".png");
}

void generate_strip(const Art& art, const StripRecipe& strip, const std::string& generated_dir) {
  // Looked up before the folder is emptied, so that a wrong name in the manifest does not cost the
  // frames already there.
  Look look = find_look(strip.look);
  if (!look) strip.fail("has the unknown look \"" + strip.look + "\"");
  fs::path folder = fs::path(generated_dir) / "art" / strip.name;
  // Removes frames the strip no longer has: after a cut from 12 frames to 8, files 8 to 11 would
  // otherwise remain.
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (int i = 0; i < strip.frames; ++i) {
    std::string artist = artist_frame(art, strip.name, i);
    // An artist's frame is only checked for its size here, not copied.
    if (fs::exists(artist)) {
      SurfacePtr s = read_png(artist);
      if (cairo_image_surface_get_width(s.get()) != strip.width ||
          cairo_image_surface_get_height(s.get()) != strip.height)
        strip.fail("has an artist's frame " + artist + " that is not " + std::to_string(strip.width) + " x " +
                   std::to_string(strip.height));
    }
    SurfacePtr surface(new_surface(strip.width, strip.height), cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface.get());
    // A palette's failure names only the palette and the role, so the strip and the frame are
    // added here. The context is a plain pointer and has to be destroyed on both ways out.
    try {
      look(Frame{art, strip, i, art.palette(strip.themes[size_t(i)]), cr});
    } catch (const ArtFailure& e) {
      cairo_destroy(cr);
      throw ArtFailure(strip.where + ": " + strip.name + " frame " + std::to_string(i) + ": " + e.what());
    }
    cairo_destroy(cr);
    write_png(surface.get(), generated_frame(generated_dir, strip.name, i));
  }
}

void write_contact_sheet(const Art& art, const std::string& generated_dir, const std::string& out_png) {
  constexpr double kWidth = 2000, kGap = 8, kCaption = 24;
  struct Cell {
    std::string file, caption;
    double x, y, scale;
    Rgba background;
  };
  // Each strip is a group (its caption over its frames); groups are set
  // side by side in shelves across the sheet.
  std::vector<Cell> cells;
  double shelf_x = kGap, shelf_y = kGap, shelf_h = 0;
  for (const StripRecipe& s : art.strips) {
    double scale = s.height > 300 ? 0.35 : 1.0, w = s.width * scale, h = s.height * scale;
    // Strips that both themes show are laid on both backgrounds.
    std::string shown_on = s.text_if("shown_on", 0).value_or(s.themes[0] == "neutral" ? "themes" : "");
    bool both = shown_on == "themes" && s.height <= 200;
    for (int pass = 0; pass < (both ? 2 : 1); ++pass) {
      std::string caption = s.name + (both ? (pass ? " (on dark)" : " (on light)") : "") + "  " +
                            std::to_string(s.frames) + " x " + std::to_string(s.width) + "x" + std::to_string(s.height);
      // A 480 x 800 strip is scaled to 168 x 280, so 1984 / 176 gives 11 frames in a row, and 14
      // frames take (14 + 10) / 11 = 2 rows. The minimum of 1 keeps a frame wider than the sheet
      // from causing a division by zero.
      int per_row = std::max(1, int((kWidth - 2 * kGap) / (w + kGap)));
      int rows = (s.frames + per_row - 1) / per_row;
      // The caption is not measured yet; 9 pixels for each of its bytes is an estimate that keeps
      // it clear of the next group.
      double gw = std::max(caption.size() * 9.0, std::min(s.frames, per_row) * (w + kGap));
      double gh = kCaption + rows * (h + kGap);
      // A group is never split between shelves; one that does not fit starts a new shelf below the
      // tallest group of this one.
      if (shelf_x + gw > kWidth) {
        shelf_x = kGap;
        shelf_y += shelf_h + kGap;
        shelf_h = 0;
      }
      cells.push_back({"", caption, shelf_x, shelf_y, 1, {}});
      for (int i = 0; i < s.frames; ++i) {
        std::string theme = s.themes[size_t(i)];
        // The second background replaces the strip's own theme, so palettes named light and dark
        // must exist.
        if (both) theme = pass ? "dark" : "light";
        Rgba bg = theme == "drawer" ? art.palette("drawer")["panel"] : art.palette(theme)["background"];
        cells.push_back({shown_frame(art, generated_dir, s.name, i), "", shelf_x + (i % per_row) * (w + kGap),
                         shelf_y + kCaption + (i / per_row) * (h + kGap), scale, bg});
      }
      shelf_x += gw + 2 * kGap;
      shelf_h = std::max(shelf_h, gh);
    }
  }
  double y = shelf_y + shelf_h + kGap;
  SurfacePtr sheet(new_surface(int(kWidth), int(y)), cairo_surface_destroy);
  cairo_t* cr = cairo_create(sheet.get());
  set_colour(cr, {0.55, 0.55, 0.55, 1});
  cairo_paint(cr);
  for (const Cell& c : cells) {
    // An empty file name marks a caption cell.
    if (c.file.empty()) {
      Text t(cr, escape_markup(c.caption), {art.latin_family, 16, true, {1, 1, 1, 1}, Align::centre}, -1);
      t.draw(cr, c.x, c.y + 2);
      continue;
    }
    SurfacePtr frame = read_png(c.file);
    double w = cairo_image_surface_get_width(frame.get()) * c.scale,
           h = cairo_image_surface_get_height(frame.get()) * c.scale;
    cairo_rectangle(cr, c.x, c.y, w, h);
    set_colour(cr, c.background);
    cairo_fill(cr);
    // The shift and scale hold for this frame alone; without the restore they would add up from
    // cell to cell.
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, c.scale, c.scale);
    cairo_set_source_surface(cr, frame.get(), 0, 0);
    // The filter belongs to the current source, so it can be set only after the source surface.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  write_png(sheet.get(), out_png);
}

Box ink_box(const std::string& png, const Box& within) {
  SurfacePtr s = read_png(png);
  // cairo asks for a flush before the pixels are read directly.
  cairo_surface_flush(s.get());
  int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
  int stride = cairo_image_surface_get_stride(s.get());
  const unsigned char* data = cairo_image_surface_get_data(s.get());
  auto pixel = [&](int x, int y) {
    uint32_t p;
    // Rows are stride bytes apart, which may be more than four times the width. The copy avoids
    // reading the bytes through a pointer of another type.
    std::memcpy(&p, data + size_t(y) * size_t(stride) + size_t(x) * 4, 4);
    return p;
  };
  // The top left pixel stands for the ground, even when it lies outside the given box. Every pixel
  // that differs from it in colour or alpha counts as ink, so the corner must be free of drawing.
  uint32_t ground = pixel(0, 0);
  int x1 = std::max(0, int(within.x1)), y1 = std::max(0, int(within.y1));
  int x2 = std::min(w, int(within.x2)), y2 = std::min(h, int(within.y2));
  // Starts inside out, so that the first ink pixel sets all four sides. The far sides lie one past
  // the pixel: a single one at (5, 7) gives [5, 7, 6, 8].
  Box ink{1e9, 1e9, -1, -1};
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x)
      if (pixel(x, y) != ground)
        ink = {std::min(ink.x1, double(x)), std::min(ink.y1, double(y)), std::max(ink.x2, x + 1.0),
               std::max(ink.y2, y + 1.0)};
  // x2 is still -1 only when no ink was found, since any ink pixel makes it at least 1.
  return ink.x2 < 0 ? Box{} : ink;
}

}  // namespace art
