// The --shape command: UTF-8 lines in, their drawing form out, line by line.

#include "text/shape_command.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Each case checks status, output and error text together, since an invalid line must show in all
// three.
TEST(ShapeCommand, WritesOneLinePerInputLine) {
  // "  <  مرحبا " in drawing order, as the splash draws it.
  const std::string welcome = " \uFE8E\uFE92\uFEA3\uFEAE\uFEE3 < ";
  struct Case {
    const char* what;
    std::string input;
    std::string output;
    int status;
    std::string error;  // empty: nothing on the error stream
  };
  // An invalid line becomes an empty output line, so output line n still answers input line n, and
  // the lines after it are still shaped. Bytes count from 1: in "cd\xC0\x80" the c and d are bytes
  // 1 and 2, so the error names byte 3.
  const Case cases[] = {
      {"the splash greeting", "  <  مرحبا \n", welcome + "\n", 0, ""},
      {"several lines, an empty one among them", "  <  مرحبا \n\nلا\n", welcome + "\n\n\uFEFB\n", 0, ""},
      {"a last line without a newline", "ab\n  <  مرحبا ", "ab\n" + welcome + "\n", 0, ""},
      {"a line ending in CR LF", "  <  مرحبا \r\nab\r\n", welcome + "\nab\n", 0, ""},
      {"an invalid line in the middle", "ab\ncd\xC0\x80\n  <  مرحبا \n", "ab\n\n" + welcome + "\n", 1,
       "line 2: invalid UTF-8 at byte 3\n"},
      {"two invalid lines", "\xFF\nab\n\xED\xA0\x80", "\nab\n\n", 1,
       "line 1: invalid UTF-8 at byte 1\nline 3: invalid UTF-8 at byte 1\n"},
      {"no input", "", "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream in(c.input);
    std::ostringstream out, err;
    EXPECT_EQ(text::run_shape_command(in, out, err), c.status);
    EXPECT_EQ(out.str(), c.output);
    EXPECT_EQ(err.str(), c.error);
  }
}

TEST(ShapeCommand, AnOutputThatCannotBeWrittenIsAnError) {
  std::istringstream in("ab\ncd\n");
  std::ostringstream out, err;
  // The stream is broken before the run and the input is valid UTF-8, so status 1 can only come
  // from the failed writing.
  out.setstate(std::ios::badbit);
  EXPECT_EQ(text::run_shape_command(in, out, err), 1);
  EXPECT_EQ(err.str(), "cannot write the shaped lines to the output\n");
}

}  // namespace
