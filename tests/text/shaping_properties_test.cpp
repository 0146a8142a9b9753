// Properties of shaping over many generated strings (fixed seed): what
// comes out is the drawing order of what went in, letter for letter, each
// letter in one of its own presentation forms; and no code point at all
// makes shaping fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "text/arabic.hpp"

namespace {

constexpr char32_t lam = 0x0644;

// The four alefs that join a preceding lam, with the ligature of each pair.
const std::map<char32_t, char32_t> ligature_of_alef = {
    {0x0622, 0xFEF5}, {0x0623, 0xFEF7}, {0x0625, 0xFEF9}, {0x0627, 0xFEFB}};

// The letters that occur in text with a row of the letter table, found
// through the lookup itself.
std::vector<char32_t> table_letters() {
  std::vector<char32_t> letters;
  for (char32_t c = 0x0600; c <= 0x06FF; ++c)
    if (text::get_unicode(std::u32string_view(&c, 1), 1) != -1) letters.push_back(c);
  return letters;
}

// For every presentation form that shaping may write, what it was before
// shaping, in drawing order: a letter for its own forms (final only if the
// letter joins backward, initial and medial only if it joins forward), and
// alef then lam for a lam-alef ligature, which stands for the pair.
std::map<char32_t, std::u32string> forms_back_to_letters() {
  std::map<char32_t, std::u32string> back;
  auto add = [&back](char32_t form, std::u32string letters) {
    EXPECT_TRUE(form >= 0xFE80 && form <= 0xFEFC) << "U+" << std::hex << std::uint32_t{form};
    EXPECT_TRUE(back.emplace(form, std::move(letters)).second)
        << "two letters share U+" << std::hex << std::uint32_t{form};
  };
  for (char32_t letter : table_letters()) {
    const std::u32string_view ch(&letter, 1);
    const auto isolated = static_cast<char32_t>(text::get_unicode(ch, 1));
    add(isolated, std::u32string(1, letter));
    if (text::get_unicode(ch, 2) == 1) add(isolated + 1, std::u32string(1, letter));
    if (text::get_unicode(ch, 3) == 1) add(isolated + 2, std::u32string(1, letter));
    if (text::get_unicode(ch, 4) == 1) add(isolated + 3, std::u32string(1, letter));
  }
  for (const auto& [alef, ligature] : ligature_of_alef) {
    add(ligature, {alef, lam});
    add(ligature + 1, {alef, lam});  // final form
  }
  return back;
}

std::size_t lam_alef_pairs(const std::u32string& s) {
  std::size_t pairs = 0;
  for (std::size_t i = 0; i + 1 < s.size(); ++i)
    if (s[i] == lam && ligature_of_alef.count(s[i + 1]) != 0) ++pairs;
  return pairs;
}

// Strings of table letters, spaces and punctuation, with lam and alef often
// side by side. A space never follows a space, so tidying the spaces leaves
// the length alone and any change of length comes from the ligatures.
std::vector<std::u32string> generated_strings() {
  std::vector<char32_t> pool = table_letters();
  for (int i = 0; i < 8; ++i) pool.insert(pool.end(), {lam, 0x0627});
  pool.insert(pool.end(), {U' ', U' ', U' ', U' ', U'.', U'<', U'1'});
  pool.insert(pool.end(), {0x060C, 0x061F, 0x064E, 0x0640, 0x0661});  // comma, question mark, fatha, tatweel, digit

  std::mt19937 random(20240611);  // mt19937's output is fixed by the standard
  std::vector<std::u32string> strings;
  for (int n = 0; n < 3000; ++n) {
    std::u32string s;
    const std::size_t length = random() % 24;
    while (s.size() < length) {
      const char32_t c = pool[random() % pool.size()];
      if (c == U' ' && !s.empty() && s.back() == U' ') continue;
      s.push_back(c);
    }
    strings.push_back(s);
  }
  return strings;
}

TEST(ShapingProperties, OutputIsTheDrawingOrderOfTheInputInPresentationForms) {
  const std::map<char32_t, std::u32string> back = forms_back_to_letters();
  for (const std::u32string& input : generated_strings()) {
    const std::u32string output = text::adjust_arabic_text(input);
    SCOPED_TRACE(::testing::Message() << "input of " << input.size() << " characters, " << lam_alef_pairs(input)
                                      << " lam-alef pairs");
    ASSERT_EQ(output.size(), input.size() - lam_alef_pairs(input));

    // Mapped back, every presentation form gives the letters it stands
    // for and every copied character stays: that must be the input itself
    // in drawing order. Only characters without a row are copied, except
    // in a lone character, which shaping leaves alone.
    std::u32string mapped_back;
    for (char32_t c : output) {
      const auto form = back.find(c);
      if (form != back.end()) {
        mapped_back += form->second;
        continue;
      }
      EXPECT_TRUE(input.size() < 2 || text::get_unicode(std::u32string_view(&c, 1), 1) == -1)
          << "letter U+" << std::hex << std::uint32_t{c} << " copied unshaped";
      mapped_back += c;
    }
    ASSERT_EQ(mapped_back, text::adjust_substrings(input));
  }
}

TEST(ShapingProperties, AnyCodePointIsCopiedWithoutFailing) {
  const char32_t unusual[] = {0x0000, 0xD800,  0xDBFF,  0xDC00,   0xDFFF,   0xFFFE,
                              0xFFFF, 0x10000, 0x1F54C, 0x10FFFF, 0x110000, 0xFFFFFFFF};
  std::vector<char32_t> pool = table_letters();
  pool.insert(pool.end(), std::begin(unusual), std::end(unusual));
  pool.insert(pool.end(), {U' ', U' ', lam, 0x0627});

  std::mt19937 random(7);
  for (int n = 0; n < 3000; ++n) {
    std::u32string input;
    for (std::size_t length = random() % 16; input.size() < length;) input.push_back(pool[random() % pool.size()]);
    std::u32string output;
    EXPECT_NO_THROW(output = text::adjust_arabic_text(input));
    for (char32_t c : unusual)
      EXPECT_EQ(std::count(output.begin(), output.end(), c), std::count(input.begin(), input.end(), c))
          << std::hex << std::uint32_t{c};
  }
}

}  // namespace
