// Teaching pages: a small line-based markup in assets/content/*.txt,
// set as right-to-left Arabic paragraphs.
//
//   # Title            the page's title, centred, over an ornament
//   ## Heading         a section heading
//   plain lines        a paragraph (consecutive lines join)
//   - item             a bullet
//   + item             a numbered step (numbers restart after other blocks)
//   : key | value      a row of facts: the key in the start column
//   ! note             a boxed note (used where the schools differ)
//   > S:V              a Quran verse from the extract, with its reference;
//   > S:V-W            consecutive verses;
//   > S:V words A-B    only words A to B of the verse
//   ~                  an ornament rule
//   ^                  go on below the band kept clear for buttons
//   @ POSITION         a figure of the prayer's position beside the step,
//                      bullet or paragraph on the next line
//   @@ POSITION...     a row of such figures, right to left
//   % ...              a comment
//   *text*             bold text inside any block
//
// The manifest entry gives "content" (the file, per frame), "text_size"
// (the paragraph size in pixels) and optionally:
//   column = [x1, x2]      the text column (default [24, 440], clear of the
//                          page bar); everything of the page is drawn in it
//   line_spacing = f       the prose's line height as a factor of the
//                          face's own (default 1)
//   margin_top, margin_bottom   pixels above the first block and below the last
//   keep_clear = [y1, y2]  a band where buttons lie over the page: a block
//                          that would reach into it starts below it instead
//   figure_scale = f       the figures' size: pixels per figure unit (a
//                          figure standing is 100 units tall; default 0.5)
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "art/figures.hpp"
#include "art/looks.hpp"
#include "art/quran.hpp"

namespace art {
namespace {

constexpr double kSmallest = 15;  // no text of a page is set smaller, notes and references included

struct Block {
  char kind;  // '#', 'h', 'p', '-', '+', ':', '!', '>', '~', '^', '@' (beside), 'r' (row)
  std::string text, value;
  int number = 0;
  int line = 0;
};

// *bold* to Pango markup, with everything else escaped.
std::string inline_markup(const std::string& text) {
  std::string out;
  bool bold = false;
  for (char ch : escape_markup(text)) {
    if (ch == '*') {
      out += bold ? "</b>" : "<b>";
      bold = !bold;
    } else {
      out += ch;
    }
  }
  if (bold) out += "</b>";
  return out;
}

// The raw text (with its *bold* marks) split where the text without them
// reaches byte `plain`: the second half opens bold again when the split
// falls inside a bold span.
std::pair<std::string, std::string> split_marked(const std::string& raw, size_t plain) {
  size_t r = 0, seen = 0;
  bool bold = false;
  for (; r < raw.size() && seen < plain; ++r) {
    if (raw[r] == '*')
      bold = !bold;
    else
      ++seen;
  }
  while (r < raw.size() && raw[r] == '*') bold = !bold, ++r;
  return {raw.substr(0, r), (bold ? "*" : "") + raw.substr(r)};
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::vector<Block> parse(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ArtFailure(path + ": cannot be read");
  std::vector<Block> blocks;
  std::string raw;
  int n = 0, step = 0;
  bool in_paragraph = false;
  while (std::getline(in, raw)) {
    ++n;
    std::string s = trim(raw);
    if (s.empty() || s[0] == '%') {
      in_paragraph = in_paragraph && !s.empty();
      continue;
    }
    auto rest = [&](size_t k) { return trim(s.substr(k)); };
    Block b{'p', s, "", 0, n};
    if (s.starts_with("## "))
      b = {'h', rest(3), "", 0, n};
    else if (s.starts_with("# "))
      b = {'#', rest(2), "", 0, n};
    else if (s.starts_with("- "))
      b = {'-', rest(2), "", 0, n};
    else if (s.starts_with("+ "))
      b = {'+', rest(2), "", ++step, n};
    else if (s.starts_with("! "))
      b = {'!', rest(2), "", 0, n};
    else if (s.starts_with("> "))
      b = {'>', rest(2), "", 0, n};
    else if (s == "~")
      b = {'~', "", "", 0, n};
    else if (s == "^")
      b = {'^', "", "", 0, n};
    else if (s == "@@" || s.starts_with("@@ "))
      b = {'r', rest(2), "", 0, n};
    else if (s.starts_with("@ "))
      b = {'@', rest(2), "", 0, n};
    else if (s.starts_with(": ")) {
      size_t bar = s.find('|');
      if (bar == std::string::npos) throw ArtFailure(path + ":" + std::to_string(n) + ": a fact row needs key | value");
      b = {':', trim(s.substr(2, bar - 2)), trim(s.substr(bar + 1)), 0, n};
    }
    if (b.kind != '+' && b.kind != '@') step = 0;  // a figure beside a step keeps the count
    if (b.kind == 'p' && in_paragraph) {
      blocks.back().text += " " + b.text;
      continue;
    }
    in_paragraph = b.kind == 'p';
    blocks.push_back(b);
  }
  return blocks;
}

// The verse (or verses, or words of a verse) a quote line names.
struct Quote {
  std::string text, reference;
};

Quote quote(const Art& art, const std::string& reference, const std::string& where) {
  const Verses& q = quran_text(art);
  int surah = 0, first = 0, last = 0, w1 = 0, w2 = 0;
  char sep = 0;
  std::istringstream in(reference);
  in >> surah >> sep >> first;
  last = first;
  if (in.peek() == '-') in >> sep >> last;
  std::string words;
  if (in >> words) {
    if (words != "words" || !(in >> w1 >> sep >> w2) || w1 < 1 || w2 < w1)
      throw ArtFailure(where + ": a quote is S:V, S:V-W or S:V words A-B");
  }
  if (sep != 0 && surah <= 0) throw ArtFailure(where + ": bad quote " + reference);
  Quote out{"", verse_reference(q, surah, first, last)};
  for (int v = first; v <= last; ++v) {
    std::string text = q.verse(surah, v);
    if (w1) {
      std::istringstream ws(text);
      std::vector<std::string> all{std::istream_iterator<std::string>(ws), {}};
      if (w2 > int(all.size()))
        throw ArtFailure(where + ": the verse has only " + std::to_string(all.size()) + " words");
      text.clear();
      for (int i = w1; i <= w2; ++i) text += (text.empty() ? "" : " ") + all[size_t(i - 1)];
      if (w1 > 1) text = "… " + text;
      if (w2 < int(all.size())) text += "\u00A0…";
    }
    out.text += (out.text.empty() ? "" : " ") + text + "\u00A0\u06DD" + arabic_number(v);
  }
  return out;
}

class PageWriter {
 public:
  PageWriter(const Frame& f, const std::string& where) : f_(f), where_(where) {
    body_ = f.strip.number("text_size", 20);
    y_ = f.strip.number("margin_top", 26);
    spacing_ = f.strip.number("line_spacing", 1);
    std::vector<int> column = f.strip.numbers("column");
    if (column.size() == 2) left_ = column[0], right_ = column[1];
    if (left_ < 0 || right_ > f.w() || right_ - left_ < 200)
      throw ArtFailure(where_ + ": the column of " + f.strip.name +
                       " must lie in the frame and be 200 px wide or more");
    std::vector<int> clear = f.strip.numbers("keep_clear");
    if (clear.size() == 2) clear_ = {double(clear[0]), double(clear[1])};
  }

  void add(const Block& b) {
    if (beside_ && b.kind != 'p' && b.kind != '-' && b.kind != '+')
      throw ArtFailure(where_ + ":" + std::to_string(beside_line_) + ": " + kBesideNeedsBlock);
    switch (b.kind) {
      case '#':
        return title(b);
      case 'h':
        return heading(b);
      case 'p':
        return paragraph(b);
      case '-':
        return item(b, false);
      case '+':
        return item(b, true);
      case ':':
        return fact(b);
      case '!':
        return note(b);
      case '>':
        return quran(b);
      case '~':
        return rule();
      case '^':
        return skip_band(b);
      case '@':
        return figure_beside_next(b);
      case 'r':
        return figure_row(b);
    }
  }

  void finish() {
    if (beside_) throw ArtFailure(where_ + ":" + std::to_string(beside_line_) + ": " + kBesideNeedsBlock);
    double bottom = f_.h() - f_.strip.number("margin_bottom", 24);
    if (end_ > bottom)
      throw ArtFailure(where_ + ": the text runs " + std::to_string(int(end_ - bottom)) + " px past the end of " +
                       f_.strip.name + "; shorten it or make the text smaller");
  }

 private:
  // The prose's style; line_spacing applies to the interface face only
  // (the Quran face keeps its own room for the marks).
  TextStyle style(double scale, const char* colour, bool bold) const {
    TextStyle t = f_.ui(std::max(kSmallest, body_ * scale), colour, bold);
    t.line_spacing = spacing_;
    return t;
  }

  double centre() const { return (left_ + right_) / 2; }

  // Reserves height h at the cursor, and the gap after it, skipping the
  // band kept clear: the block itself stays out of the band, its gap may
  // reach into it. keep is extra height that must follow on the same side
  // of the band (so a heading stays with its first lines).
  double place(double h, double gap, double keep = 0) {
    if (y_ < clear_.second && y_ + h + (keep > 0 ? gap + keep : 0) > clear_.first) y_ = clear_.second;
    double at = y_;
    end_ = at + h;
    y_ = end_ + gap;
    return at;
  }

  void title(const Block& b) {
    TextStyle t{f_.art.title_family, body_ * 1.55, true, f_.pal["heading"]};
    Text text(f_.cr, inline_markup(b.text), t, right_ - left_);
    double at = place(text.height() + 14, 8);
    text.draw(f_.cr, left_, at);
    ornament_rule(f_.cr, centre() - 92, centre() + 92, at + text.height() + 8, f_.pal["gold"]);
    y_ += 6;
  }

  void heading(const Block& b) {
    y_ += body_ * 0.5;
    Text text(f_.cr, inline_markup(b.text), with_align(style(1.2, "heading", true)), right_ - left_ - 20);
    double at = place(text.height(), 4, body_ * 3);
    star_path(f_.cr, right_ - 6, at + text.height() / 2, 6.5);
    set_colour(f_.cr, f_.pal["gold"]);
    cairo_fill(f_.cr);
    text.draw(f_.cr, left_, at);
  }

  void paragraph(const Block& b) {
    TextStyle t = with_align(style(1, "ink", false));
    t.justify = true;
    Flow text = flow(b.text, t, right_ - left_);
    double at = place(text.height(), body_ * 0.45);
    draw_figure_beside(at);
    text.draw(f_.cr, left_, at);
  }

  void item(const Block& b, bool numbered) {
    double indent = numbered ? 32 : 20;
    Flow text = flow(b.text, with_align(style(1, "ink", false)), right_ - left_ - indent);
    double at = place(text.height(), body_ * 0.3);
    draw_figure_beside(at);
    double mid = at + text.line_height() / 2;  // the middle of the first line
    if (numbered) {
      fill_circle(f_.cr, right_ - 12, mid, 12, f_.pal["accent"]);
      TextStyle n = f_.ui(body_ * 0.8, "surface");
      label_in_box(f_.cr, arabic_number(b.number), n, {right_ - 24, mid - 12, right_, mid + 12});
    } else {
      fill_circle(f_.cr, right_ - 7, mid, 4, f_.pal["gold"]);
    }
    text.draw(f_.cr, left_, at);
  }

  void fact(const Block& b) {
    double key_w = 118;
    Text key(f_.cr, inline_markup(b.text), with_align(style(0.95, "heading", true)), key_w);
    Text value(f_.cr, inline_markup(b.value), with_align(style(1, "ink", false)), right_ - left_ - key_w - 24);
    double h = std::max(key.height(), value.height()) + 14;
    double at = place(h, 6);
    fill_rounded(f_.cr, {left_, at, right_, at + h}, 10, f_.pal["note"]);
    key.draw(f_.cr, right_ - 8 - key_w, at + 7);
    value.draw(f_.cr, left_ + 8, at + 7);
  }

  void note(const Block& b) {
    Text text(f_.cr, inline_markup(b.text), with_align(style(0.88, "ink", false)), right_ - left_ - 34);
    double h = text.height() + 18;
    double at = place(h, body_ * 0.5);
    fill_rounded(f_.cr, {left_, at, right_, at + h}, 10, f_.pal["note"]);
    fill_rounded(f_.cr, {right_ - 6, at + 8, right_ - 2, at + h - 8}, 2, f_.pal["gold"]);
    text.draw(f_.cr, left_ + 12, at + 9);
  }

  void quran(const Block& b) {
    Quote q = quote(f_.art, b.text, where_ + ":" + std::to_string(b.line));
    TextStyle t{f_.art.quran_family, body_ * 1.12, false, f_.pal["quran_ink"], Align::centre};
    Text verse(f_.cr, escape_markup(q.text), t, right_ - left_ - 36);
    Text ref(f_.cr, escape_markup(q.reference), style(0.78, "muted", false), right_ - left_ - 36);
    double h = verse.height() + ref.height() + 24;
    double at = place(h, body_ * 0.6);
    Box box{left_, at, right_, at + h};
    fill_rounded(f_.cr, box, 14, f_.pal["note"]);
    stroke_rounded(f_.cr, box, 14, f_.pal["gold"].with_alpha(0.7), 1.2);
    verse.draw(f_.cr, left_ + 18, at + 10);
    ref.draw(f_.cr, left_ + 18, at + 12 + verse.height());
  }

  void skip_band(const Block& b) {
    if (clear_.first < 0 || end_ > clear_.first)
      throw ArtFailure(where_ + ":" + std::to_string(b.line) +
                       ": ^ needs the text above to end before the band kept clear");
    y_ = clear_.second;
  }

  void rule() {
    ornament_rule(f_.cr, centre() - 112, centre() + 112, place(body_ * 1.6, 0) + body_ * 0.8, f_.pal["gold"]);
  }

  // ------------------------------------------------ the prayer's positions
  static constexpr const char* kBesideNeedsBlock = "@ needs a step, bullet or paragraph on the next line";
  static constexpr double kFigureGap = 8;  // between a figure and the text beside it

  double scale() const { return f_.strip.number("figure_scale", 0.5); }

  Position position(const std::string& name, const Block& b) const {
    try {
      return position_named(name);
    } catch (const ArtFailure& e) {
      throw ArtFailure(where_ + ":" + std::to_string(b.line) + ": " + e.what());
    }
  }

  void figure_beside_next(const Block& b) {
    beside_.emplace(position(b.text, b), f_.pal, scale());
    beside_line_ = b.line;
  }

  // A block's text that flows around a figure at its far end: the lines
  // beside the figure set narrower, the rest (below it) at full width.
  struct Flow {
    std::unique_ptr<Text> beside, below;
    double room = 0, least = 0;  // the figure's width and gap; its height
    double below_at = 0;         // where the lines below the figure begin
    double line_height() const { return beside->height() / beside->lines(); }
    double height() const { return below ? below_at + below->height() : std::max(least, beside->height()); }
    void draw(cairo_t* cr, double left, double y) const {
      beside->draw(cr, left + room, y);
      if (below) below->draw(cr, left, y + below_at);
    }
  };

  // The text of width `width` in `style`, set around the figure of the
  // block if it has one.
  Flow flow(const std::string& raw, const TextStyle& style, double width) const {
    Flow out;
    if (!beside_) {
      out.beside = std::make_unique<Text>(f_.cr, inline_markup(raw), style, width);
      return out;
    }
    out.room = beside_->width() + kFigureGap;
    out.least = beside_->height() + beside_->mat_height();
    auto narrow = std::make_unique<Text>(f_.cr, inline_markup(raw), style, width - out.room);
    int lines = 1;
    while (lines < narrow->lines() && narrow->line_top(lines) < out.least) ++lines;
    if (lines >= narrow->lines()) {
      out.beside = std::move(narrow);
      return out;
    }
    auto [first, rest] = split_marked(raw, narrow->line_start(lines));
    out.beside = std::make_unique<Text>(f_.cr, inline_markup(trim(first)), style, width - out.room);
    out.below = std::make_unique<Text>(f_.cr, inline_markup(trim(rest)), style, width);
    out.below_at = narrow->line_top(lines);
    return out;
  }

  // The figure at the column's far end from the text, its top level with
  // the block's.
  void draw_figure_beside(double at) {
    if (!beside_) return;
    beside_->draw(f_.cr, left_ + beside_->width() / 2, at + beside_->height(), 0);
    beside_.reset();
  }

  void figure_row(const Block& b) {
    std::istringstream names(b.text);
    std::vector<std::unique_ptr<Figure>> row;
    double tallest = 0;
    for (std::string name; names >> name;) {
      row.push_back(std::make_unique<Figure>(position(name, b), f_.pal, scale()));
      tallest = std::max(tallest, row.back()->height());
    }
    if (row.empty()) throw ArtFailure(where_ + ":" + std::to_string(b.line) + ": @@ needs the positions to show");
    double at = place(tallest + row[0]->mat_height() + 4, body_ * 0.5);
    double slot = (right_ - left_) / double(row.size()), floor = at + 2 + tallest;
    for (size_t i = 0; i < row.size(); ++i)  // the first on the right
      row[i]->draw(f_.cr, right_ - slot * (double(i) + 0.5), floor, slot);
  }

  static TextStyle with_align(TextStyle t) {
    t.align = Align::start;
    return t;
  }

  const Frame& f_;
  std::string where_;
  double body_ = 20, y_ = 0, end_ = 0, spacing_ = 1;  // end_: where the last block's drawing ends
  double left_ = 24, right_ = 440;                    // clear of the page bar
  std::pair<double, double> clear_{-1, -1};
  std::optional<Figure> beside_;  // the figure set beside the next block
  int beside_line_ = 0;
};

}  // namespace

void draw_page(const Frame& f) {
  cairo_rectangle(f.cr, 0, 0, f.w(), f.h());
  set_colour(f.cr, f.pal["background"]);
  cairo_fill(f.cr);
  std::string file = "assets/content/" + f.strip.text("content", f.index);
  PageWriter page(f, file);
  for (const Block& b : parse(f.art.path(file))) page.add(b);
  page.finish();
}

}  // namespace art
