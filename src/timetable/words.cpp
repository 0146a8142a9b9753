/*
 * Converts numbers to UTF-32 words, and shapes UTF-32 text before handing it to the canvas as
 * UTF-8.
 */
#include "timetable/words.hpp"

#include "platform/utf8.hpp"
#include "text/arabic.hpp"

namespace timetable {

std::u32string digits(long n) { return platform::decoded_utf8(std::to_string(n)); }

void say(rt::World& w, double x, double y, std::u32string_view text) {
  w.canvas().text(x, y, platform::encode_utf8(text::adjust_arabic_text(text)));
}

}  // namespace timetable
