// "About the surahs": a page with one row for each surah of the app, in
// the catalogue's order, giving its number in the Quran, its number of
// verses and whether it was revealed in Mecca or Medina. The facts come
// from the Quran extract (assets/quran/verses.json), never from the
// manifest. The entry's keys:
//
//   surahs = [...]       the surah of each row, in order
//   title, intro         the page's title and the line under it saying
//                        what the rows hold
//   columns = [...]      the four column heads, from the start (right)
//                        column: name, number, verses, revelation
//   meccan, medinan      the words for the two revelation types
//   text_size            the rows' text size in pixels (15 or more)
//   column = [x1, x2]    the table's extent (default [24, 440], clear of
//                        the page bar)
//   margin_top, margin_bottom   pixels above the title and below the table
#include "art/looks.hpp"
#include "art/quran.hpp"

namespace art {
namespace {

constexpr double kSmallest = 15;  // no text of a page is set smaller
constexpr int kColumns = 4;
// Each column's share of the table's width, from the start (right) column.
constexpr double kShares[kColumns] = {0.34, 0.2, 0.2, 0.26};
constexpr double kRowGap = 3;

class SurahTable {
 public:
  explicit SurahTable(const Frame& f) : f_(f) {
    size_ = f.strip.number("text_size", 17);
    if (size_ < kSmallest) f.strip.fail("needs a text_size of " + std::to_string(int(kSmallest)) + " or more");
    std::vector<int> column = f.strip.numbers("column");
    if (column.size() == 2) left_ = column[0], right_ = column[1];
    if (left_ < 0 || right_ > f.w() || left_ >= right_) f.strip.fail("needs a column inside the frame");
    heads_ = f.strip.texts("columns");
    if (heads_.size() != kColumns) f.strip.fail("needs four column heads: name, number, verses, revelation");
    y_ = f.strip.number("margin_top", 18);
  }

  void draw() {
    std::vector<int> surahs = f_.strip.numbers("surahs");
    if (surahs.empty()) f_.strip.fail("needs the surahs of its rows");
    fill_ground();
    title();
    intro();
    head_row();
    for (size_t i = 0; i < surahs.size(); ++i) surah_row(surahs[i], i % 2 == 1);
    finish();
  }

 private:
  double row_height() const { return size_ * 1.9; }
  double centre() const { return (left_ + right_) / 2; }

  // Column k (0 is the start, rightmost) of the band y1..y2.
  Box cell(int k, double y1, double y2) const {
    double x2 = right_;
    for (int i = 0; i < k; ++i) x2 -= (right_ - left_) * kShares[i];
    return {x2 - (right_ - left_) * kShares[k], y1, x2, y2};
  }

  void fill_ground() {
    cairo_rectangle(f_.cr, 0, 0, f_.w(), f_.h());
    set_colour(f_.cr, f_.pal["background"]);
    cairo_fill(f_.cr);
  }

  // As the teaching pages set their title: centred over an ornament.
  void title() {
    TextStyle t{f_.art.title_family, size_ * 1.4, true, f_.pal["heading"]};
    Text text(f_.cr, escape_markup(f_.strip.text("title", f_.index)), t, right_ - left_);
    text.draw(f_.cr, left_, y_);
    ornament_rule(f_.cr, centre() - 92, centre() + 92, y_ + text.height() + 8, f_.pal["gold"]);
    y_ += text.height() + 26;
  }

  void intro() {
    TextStyle t = f_.ui(std::max(kSmallest, size_ - 1), "muted", false);
    Text text(f_.cr, escape_markup(f_.strip.text("intro", f_.index)), t, right_ - left_);
    text.draw(f_.cr, left_, y_);
    y_ += text.height() + 8;
  }

  // One line of text in a cell, centred on the cell's middle by its line
  // box (so that every cell of a row shares its baseline). The name column
  // sets its text at its start edge. Never made smaller: it fails instead.
  void write(const std::string& text, const TextStyle& style, const Box& box, bool at_start) {
    constexpr double kPad = 10;
    Text t(f_.cr, escape_markup(text), style, -1);
    if (t.width() > box.w() - 2 * kPad)
      f_.strip.fail("has \"" + text + "\", wider than its column; widen the column or make the text smaller");
    double x = at_start ? box.x2 - kPad - t.width() : box.cx() - t.width() / 2;
    t.draw(f_.cr, x, box.cy() - t.height() / 2);
  }

  void head_row() {
    double y1 = y_, y2 = y_ + row_height() * 0.9;
    for (int k = 0; k < kColumns; ++k)
      write(heads_[size_t(k)], f_.ui(std::max(kSmallest, size_ - 1), "heading"), cell(k, y1, y2), k == 0);
    cairo_rectangle(f_.cr, left_, y2, right_ - left_, 1.5);
    set_colour(f_.cr, f_.pal["gold"].with_alpha(0.8));
    cairo_fill(f_.cr);
    y_ = y2 + 6;
  }

  // Rows alternate between the note colour and a paler one halfway to the
  // ground, each with a faint gold edge; the number sits in a gold-edged
  // capsule.
  void surah_row(int surah, bool odd) {
    const SurahFacts& s = quran_text(f_.art).facts(surah);
    Box row{left_, y_, right_, y_ + row_height()};
    const Rgba& note = f_.pal["note"];
    fill_rounded(f_.cr, row, 9, odd ? note.mix(f_.pal["background"], 0.5) : note);
    stroke_rounded(f_.cr, row, 9, f_.pal["gold"].with_alpha(0.35), 1);
    Box number = cell(1, row.y1, row.y2);
    Box capsule{number.cx() - size_ * 1.5, row.y1 + 5, number.cx() + size_ * 1.5, row.y2 - 5};
    stroke_rounded(f_.cr, capsule, capsule.h() / 2, f_.pal["gold"].with_alpha(0.8), 1.2);
    write(s.name, f_.ui(size_, "heading"), cell(0, row.y1, row.y2), true);
    write(arabic_number(surah), f_.ui(size_, "ink", false), number, false);
    write(arabic_number(s.total_verses), f_.ui(size_, "ink", false), cell(2, row.y1, row.y2), false);
    write(f_.strip.text(s.revelation, f_.index), f_.ui(size_, "ink", false), cell(3, row.y1, row.y2), false);
    y_ = row.y2 + kRowGap;
  }

  // An ornament closes the table, which must end above the bottom margin.
  void finish() {
    double rule = y_ + 12;
    ornament_rule(f_.cr, centre() - 112, centre() + 112, rule, f_.pal["gold"]);
    double bottom = f_.h() - f_.strip.number("margin_bottom", 14);
    if (rule + 6 > bottom)
      f_.strip.fail("runs " + std::to_string(int(rule + 6 - bottom)) +
                    " px past the end of its frame; make the text smaller or the frame taller");
  }

  const Frame& f_;
  double size_ = 17, y_ = 0;
  double left_ = 24, right_ = 440;  // clear of the page bar
  std::vector<std::string> heads_;
};

}  // namespace

void draw_surah_table(const Frame& f) { SurahTable(f).draw(); }

}  // namespace art
