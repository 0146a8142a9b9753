#include "text/arabic.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace text {
namespace {

// ---------------------------------------------------------------------------
// The letter table

// Columns of a row of `alphabet`.
constexpr int column_key = 0;             // the character as it occurs in the text
constexpr int column_isolated = 1;        // its isolated presentation form
constexpr int column_joins_previous = 2;  // 1: has a final form
constexpr int column_joins_next = 3;      // 1: has an initial form
constexpr int column_medial = 4;          // 1: has a medial form
constexpr int column_count = 5;

using Row = std::array<int, column_count>;

// Every character that shaping gives a contextual form: the letters of the
// basic Arabic block that the app shapes, then the four lam-alef ligatures,
// keyed by the isolated form that the ligature pass writes. The final,
// initial and medial forms follow the isolated one at +1, +2 and +3.
constexpr std::array<Row, 40> alphabet = {{
    //  key    isolated prev  next medial
    {0x0621, 0xFE80, 0, 0, 0},  // hamza
    {0x0622, 0xFE81, 1, 0, 0},  // alef with madda above
    {0x0623, 0xFE83, 1, 0, 0},  // alef with hamza above
    {0x0624, 0xFE85, 1, 0, 0},  // waw with hamza above
    {0x0625, 0xFE87, 1, 0, 0},  // alef with hamza below
    {0x0626, 0xFE89, 1, 1, 1},  // yeh with hamza above
    {0x0627, 0xFE8D, 1, 0, 0},  // alef
    {0x0628, 0xFE8F, 1, 1, 1},  // beh
    {0x0629, 0xFE93, 1, 0, 0},  // teh marbuta
    {0x062A, 0xFE95, 1, 1, 1},  // teh
    {0x062B, 0xFE99, 1, 1, 1},  // theh
    {0x062C, 0xFE9D, 1, 1, 1},  // jeem
    {0x062D, 0xFEA1, 1, 1, 1},  // hah
    {0x062E, 0xFEA5, 1, 1, 1},  // khah
    {0x062F, 0xFEA9, 1, 0, 0},  // dal
    {0x0630, 0xFEAB, 1, 0, 0},  // thal
    {0x0631, 0xFEAD, 1, 0, 0},  // reh
    {0x0632, 0xFEAF, 1, 0, 0},  // zain
    {0x0633, 0xFEB1, 1, 1, 1},  // seen
    {0x0634, 0xFEB5, 1, 1, 1},  // sheen
    {0x0635, 0xFEB9, 1, 1, 1},  // sad
    {0x0636, 0xFEBD, 1, 1, 1},  // dad
    {0x0637, 0xFEC1, 1, 1, 1},  // tah
    {0x0638, 0xFEC5, 1, 1, 1},  // zah
    {0x0639, 0xFEC9, 1, 1, 1},  // ain
    {0x063A, 0xFECD, 1, 1, 1},  // ghain
    {0x0641, 0xFED1, 1, 1, 1},  // feh
    {0x0642, 0xFED5, 1, 1, 1},  // qaf
    {0x0643, 0xFED9, 1, 1, 1},  // kaf
    {0x0644, 0xFEDD, 1, 1, 1},  // lam
    {0x0645, 0xFEE1, 1, 1, 1},  // meem
    {0x0646, 0xFEE5, 1, 1, 1},  // noon
    {0x0647, 0xFEE9, 1, 1, 1},  // heh
    {0x0648, 0xFEED, 1, 0, 0},  // waw
    {0x0649, 0xFEEF, 1, 0, 0},  // alef maksura
    {0x064A, 0xFEF1, 1, 1, 1},  // yeh
    {0xFEF5, 0xFEF5, 1, 0, 0},  // ligature lam with alef with madda above
    {0xFEF7, 0xFEF7, 1, 0, 0},  // ligature lam with alef with hamza above
    {0xFEF9, 0xFEF9, 1, 0, 0},  // ligature lam with alef with hamza below
    {0xFEFB, 0xFEFB, 1, 0, 0},  // ligature lam with alef
}};

// The keys lie in two short stretches of code points; an index over each
// gives a character's row in one step instead of a scan of the table.
constexpr char32_t letters_first = 0x0621;    // hamza
constexpr char32_t letters_last = 0x064A;     // yeh
constexpr char32_t ligatures_first = 0xFEF5;  // lam with alef with madda above
constexpr char32_t ligatures_last = 0xFEFB;   // lam with alef

constexpr bool in_stretch(int key, char32_t first, char32_t last) {
  return key >= static_cast<int>(first) && key <= static_cast<int>(last);
}

// What the shaping rules rely on: unique keys, all inside the indexed
// stretches, flags of 0 or 1, joining forward only with joining backward,
// and a medial form exactly when joining forward.
constexpr bool table_is_sound() {
  for (std::size_t r = 0; r < alphabet.size(); ++r) {
    const Row& row = alphabet[r];
    const int key = row[column_key];
    if (!in_stretch(key, letters_first, letters_last) && !in_stretch(key, ligatures_first, ligatures_last))
      return false;
    for (std::size_t other = 0; other < r; ++other)
      if (alphabet[other][column_key] == key) return false;
    for (int column = column_joins_previous; column < column_count; ++column)
      if (row[column] != 0 && row[column] != 1) return false;
    if (row[column_joins_next] == 1 && row[column_joins_previous] != 1) return false;
    if (row[column_medial] != row[column_joins_next]) return false;
  }
  return true;
}
static_assert(table_is_sound());

template <char32_t First, char32_t Last>
constexpr std::array<std::int8_t, Last - First + 1> row_index() {
  std::array<std::int8_t, Last - First + 1> index{};
  index.fill(-1);
  for (std::size_t r = 0; r < alphabet.size(); ++r) {
    const int key = alphabet[r][column_key];
    if (in_stretch(key, First, Last)) index[static_cast<char32_t>(key) - First] = static_cast<std::int8_t>(r);
  }
  return index;
}

constexpr auto letter_rows = row_index<letters_first, letters_last>();
constexpr auto ligature_rows = row_index<ligatures_first, ligatures_last>();

// The row whose key is `c`, or null when `c` is not in the table.
const Row* find_row(char32_t c) {
  int r = -1;
  if (c >= letters_first && c <= letters_last)
    r = letter_rows[c - letters_first];
  else if (c >= ligatures_first && c <= ligatures_last)
    r = ligature_rows[c - ligatures_first];
  return r < 0 ? nullptr : &alphabet[static_cast<std::size_t>(r)];
}

// ---------------------------------------------------------------------------
// The ligature pass

constexpr char32_t lam = 0x0644;

// The ligature that lam followed by `next` becomes, or 0 when `next` is not
// one of the four alefs that join it.
char32_t lam_alef_ligature(char32_t next) {
  switch (next) {
    case 0x0622:
      return 0xFEF5;  // alef with madda above
    case 0x0623:
      return 0xFEF7;  // alef with hamza above
    case 0x0625:
      return 0xFEF9;  // alef with hamza below
    case 0x0627:
      return 0xFEFB;  // alef
    default:
      return 0;
  }
}

// Copies `text` into `intermed`, each lam that is directly followed by one of
// the four alefs becoming the single ligature of the pair.
void ligature_pass(std::u32string_view text, std::u32string& intermed) {
  intermed.clear();
  intermed.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool lam_with_next = text[i] == lam && i + 1 < text.size();
    const char32_t ligature = lam_with_next ? lam_alef_ligature(text[i + 1]) : 0;
    if (ligature != 0) {
      intermed.push_back(ligature);
      ++i;  // the alef is inside the ligature
    } else {
      intermed.push_back(text[i]);
    }
  }
}

// ---------------------------------------------------------------------------
// The form pass

// What the form rules read of one character: whether it has a row, and
// columns 2 to 4 of that row as flags. A flag is set only when its value is
// 1; a missing neighbour, like a character without a row, has none set.
struct Joining {
  bool listed = false;
  bool joins_previous = false;  // it has a final form
  bool joins_next = false;      // it has an initial form
  bool has_medial = false;
  char32_t isolated = 0;
};

Joining joining_of(char32_t c) {
  const Row* row = find_row(c);
  if (row == nullptr) return {};
  return {true, (*row)[column_joins_previous] == 1, (*row)[column_joins_next] == 1, (*row)[column_medial] == 1,
          static_cast<char32_t>((*row)[column_isolated])};
}

// Offsets of the contextual forms from the isolated one.
enum Form : char32_t { isolated = 0, final = 1, initial = 2, medial = 3 };

// A character at the start of the text, or after one without a row when it
// is not the last: it opens a word. A letter that never joins stays
// isolated; one that can join the next takes its initial form when the next
// character is a letter that joins back (or has a medial form); otherwise
// it stands alone.
Form opening_form(const Joining& c, const Joining& n) {
  if (!c.joins_previous) return isolated;
  if (n.listed && (n.joins_previous || n.has_medial) && c.joins_next) return initial;
  return isolated;
}

// A character at the end of the text, or before one without a row: it
// closes a word. It takes its final form when it can join back and the
// previous character is a letter that joins both ways; otherwise it stands
// alone.
Form closing_form(const Joining& p, const Joining& c) {
  if (!c.joins_previous) return isolated;
  if (p.listed && p.joins_previous && p.joins_next) return final;
  return isolated;
}

// A character with a listed character on either side.
Form inner_form(const Joining& p, const Joining& c, const Joining& n) {
  const bool previous_joins_forward = p.joins_next || p.has_medial;
  // A letter that never joins, or one between two that do not join back,
  // stands alone.
  if (!c.joins_previous) return isolated;
  if (!p.joins_previous && !n.joins_previous) return isolated;
  // After a letter that does not join back, it starts a word if it can.
  if (!p.joins_previous) return c.joins_next ? initial : isolated;
  // Before a letter that does not join back, it ends the word if the
  // previous one reaches it.
  if (!n.joins_previous) return previous_joins_forward ? final : isolated;
  // Between two joining letters: joined on both sides where it can be,
  // else on the side that reaches it.
  if (!previous_joins_forward && !c.joins_next) return isolated;
  if (previous_joins_forward && c.has_medial) return medial;
  if (previous_joins_forward) return final;
  return initial;
}

// The form of the listed character `c` at index i of a text of `size`
// characters, between `p` and `n`, by its position class.
Form contextual_form(const Joining& p, const Joining& c, const Joining& n, std::size_t i, std::size_t size) {
  const bool last = i + 1 == size;
  if (i == 0 || (!p.listed && !last)) return opening_form(c, n);
  if (last || !n.listed) return closing_form(p, c);
  return inner_form(p, c, n);
}

// Rewrites `intermed` in place into `result`: every character with a row
// becomes its contextual form; every other one stays as it is. The
// neighbours are read as they were before shaping.
void form_pass(std::u32string& intermed) {
  const std::size_t size = intermed.size();
  Joining prev;
  Joining cur = size > 0 ? joining_of(intermed[0]) : Joining{};
  for (std::size_t i = 0; i < size; ++i) {
    const Joining next = i + 1 < size ? joining_of(intermed[i + 1]) : Joining{};
    if (cur.listed) intermed[i] = cur.isolated + contextual_form(prev, cur, next, i, size);
    prev = cur;
    cur = next;
  }
}

// ---------------------------------------------------------------------------
// The drawing order

constexpr char32_t space = U' ';

bool is_arabic(char32_t c) {
  return (c >= 0x061F && c <= 0x063D)      // Arabic question mark to the letters past ghain
         || (c >= 0x0641 && c <= 0x064A)   // feh to yeh
         || (c >= 0xFE80 && c <= 0xFEFC);  // Arabic Presentation Forms-B
}

// Tidies the spaces of a non-Arabic run in place (see adjust_foreign_text)
// and returns its new length, which is never greater.
std::size_t tidy_spaces(char32_t* run, std::size_t length) {
  if (length == 0) return 0;
  const bool leading = run[0] == space;
  const bool trailing = run[length - 1] == space;
  std::size_t kept = 0;  // every group of spaces shrinks to one space
  for (std::size_t i = 0; i < length; ++i)
    if (run[i] != space || kept == 0 || run[kept - 1] != space) run[kept++] = run[i];
  // The space left at one end moves to the other; with a space at both
  // ends, as in a run of spaces alone, nothing moves.
  if (leading && !trailing)
    std::rotate(run, run + 1, run + kept);
  else if (trailing && !leading)
    std::rotate(run, run + kept - 1, run + kept);
  return kept;
}

// Puts a shaped string from reading order into drawing order, in place.
// Reversing the whole string puts the runs last first and reverses each of
// them; each non-Arabic run is then turned back and tidied, and every run
// slides left over the spaces that tidying removed before it.
void to_drawing_order(std::u32string& s) {
  std::reverse(s.begin(), s.end());
  std::size_t written = 0;
  for (std::size_t start = 0; start < s.size();) {
    const bool arabic = is_arabic(s[start]);
    std::size_t end = start + 1;
    while (end < s.size() && is_arabic(s[end]) == arabic) ++end;
    char32_t* run = s.data() + start;
    std::size_t length = end - start;
    if (!arabic) {
      std::reverse(run, run + length);
      length = tidy_spaces(run, length);
    }
    if (written != start) std::char_traits<char32_t>::move(s.data() + written, run, length);
    written += length;
    start = end;
  }
  s.resize(written);
}

}  // namespace

int get_unicode(std::u32string_view ch, int column) {
  if (ch.empty() || column < 0 || column >= column_count) return -1;
  const Row* row = find_row(ch.front());
  return row == nullptr ? -1 : (*row)[static_cast<std::size_t>(column)];
}

void adjust_arabic_text(std::u32string_view text, std::u32string& out) {
  ligature_pass(text, out);     // out holds `intermed`
  if (text.size() < 2) return;  // a lone character is neither shaped nor reordered
  form_pass(out);               // out holds `result`
  to_drawing_order(out);
}

std::u32string adjust_arabic_text(std::u32string_view text) {
  std::u32string out;
  adjust_arabic_text(text, out);
  return out;
}

std::u32string adjust_substrings(std::u32string_view shaped) {
  std::u32string result(shaped);
  to_drawing_order(result);
  return result;
}

std::u32string adjust_foreign_text(std::u32string_view run) {
  std::u32string result(run);
  result.resize(tidy_spaces(result.data(), result.size()));
  return result;
}

bool is_arabic_character(std::u32string_view ch) { return !ch.empty() && is_arabic(ch.front()); }

}  // namespace text
