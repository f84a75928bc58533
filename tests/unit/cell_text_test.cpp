// Text as the terminal's cells show it: UTF-8 read into characters of one or two columns,
// a "?" for each byte that is no UTF-8, controls and characters of no width left out, and
// texts fitted to a width with "...".
#include <gtest/gtest.h>

#include <string>

#include "display/cell_text.h"

namespace {

TEST(CellText, ReadsUtf8AndGivesAQuestionMarkForEachBadByte) {
  const struct {
    std::string text;
    std::string shown;
    int columns;
  } cases[] = {
      {"D\xc3\xbcsseldorf", "D\xc3\xbcsseldorf", 10},       // two bytes, one column
      {"D\xfcsseldorf", "D?sseldorf", 10},                  // Latin-1
      {"\xe6\x9d\xb1\xe4\xba\xac", "\xe6\x9d\xb1\xe4\xba\xac", 4},  // two wide characters
      {"a\xc3", "a?", 2},                                   // a sequence cut short
      {"\xc0\xaf", "??", 2},                                // an overlong form
      {"\xed\xa0\x80", "???", 3},                           // a surrogate
      {"\xf4\x90\x80\x80", "????", 4},                      // above U+10FFFF
      {"a\x1b[2Jb\r\n\x7f\xc2\x9b", "a[2Jb", 5},            // C0, DEL and C1 controls
      {"e\xcc\x81", "e", 1},                                // a combining mark
      {"", "", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownText(c.text, 100), c.shown) << c.text;
    EXPECT_EQ(ColumnsOf(c.text), c.columns) << c.text;
  }
}

TEST(CellText, AWideCharacterIsNeverCutInHalf) {
  EXPECT_EQ(ShownText("a\xe6\x9d\xb1z", 2), "a");
  EXPECT_EQ(ShownText("a\xe6\x9d\xb1z", 3), "a\xe6\x9d\xb1");
}

TEST(CellText, ShortenedEndsInDotsWithinTheWidth) {
  EXPECT_EQ(Shortened("Pioneers", 8), "Pioneers");
  EXPECT_EQ(Shortened("Pioneers", 7), "Pion...");
  EXPECT_EQ(Shortened("Pioneers", 3), "...");
  EXPECT_EQ(Shortened("Pioneers", 2), "..");
  EXPECT_EQ(Shortened("Pioneers", 0), "");
  EXPECT_EQ(Shortened(std::string(100000, 'u'), 10), "uuuuuuu...");
  EXPECT_EQ(ColumnsOf(Shortened("\xe6\x9d\xb1\xe6\x9d\xb1\xe6\x9d\xb1\xe6\x9d\xb1", 6)), 5);
}

}  // namespace
