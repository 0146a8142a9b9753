#pragma once

// Arabic shaping of the few strings the app draws at run time (the splash
// messages and the page label). The text drawer lays characters out left to
// right with no shaping of its own, so a string in reading order is turned
// here into Arabic Presentation Forms-B, with lam-alef ligatures, and put in
// right-to-left drawing order. Strings are sequences of code points; any
// code point is accepted, and what shaping does not know is copied.

#include <string>
#include <string_view>

namespace text {

// Column `column` of the letter table row whose key is the first character
// of `ch`: 0 the key itself, 1 the isolated presentation form, 2 joins the
// preceding letter (0 or 1), 3 joins the following letter, 4 has a medial
// form. -1 when no row has that key (the empty string matches none) or the
// column is outside 0 to 4.
int get_unicode(std::u32string_view ch, int column);

// `text` in reading order, as the text drawer must receive it: each letter
// of the table in its contextual form, each lam directly followed by one of
// the four alefs as one ligature, and the whole in drawing order. Strings of
// fewer than two characters come back unchanged.
std::u32string adjust_arabic_text(std::u32string_view text);

// The same into `out`, replacing its content. It reuses out's capacity, so a
// caller that shapes on every frame into one buffer allocates nothing once
// the buffer has grown. `text` must not view `out`.
void adjust_arabic_text(std::u32string_view text, std::u32string& out);

// A shaped string in reading order, in drawing order: its runs of Arabic and
// of non-Arabic characters last run first, each Arabic run reversed, each
// non-Arabic run kept in its order with its spaces tidied by
// adjust_foreign_text.
std::u32string adjust_substrings(std::u32string_view shaped);

// One non-Arabic run with its spaces tidied for drawing: the spaces at its
// start become one space at its end, those at its end one space at its
// start, each inner group of spaces one space. A run of spaces alone becomes
// one space; the empty string stays empty. Only U+0020 counts as a space.
std::u32string adjust_foreign_text(std::u32string_view run);

// Whether the first character of `ch` counts as Arabic for the drawing
// order: U+061F to U+063D, U+0641 to U+064A, or Arabic Presentation Forms-B
// U+FE80 to U+FEFC. The empty string is not Arabic.
bool is_arabic_character(std::u32string_view ch);

}  // namespace text
