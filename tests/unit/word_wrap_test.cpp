// Breaking text into rows at word boundaries: a table of texts and the rows they make,
// written out, at small widths where every rule shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/word_wrap.h"

namespace {

struct WrapCase {
  std::string text;
  int width;
  int indent;
  std::vector<std::string> rows;
};

TEST(WordWrap, BreaksAtBlanksAndSplitsOnlyWordsWiderThanARow) {
  const std::vector<WrapCase> cases = {
      {"The pass is caught for 12 yards.", 10, 0, {"The pass", "is caught", "for 12", "yards."}},
      // A row exactly as wide as the width; the blank where a line breaks is dropped.
      {"aaaa bbbbb ccc", 10, 0, {"aaaa bbbbb", "ccc"}},
      {"aaaa  bbbb   cc", 10, 0, {"aaaa  bbbb", "cc"}},  // blanks between words stay
      // Lines start rows of their own; an empty line is an empty row.
      {"First down!\nFirst and 10 yards.\n", 12, 0, {"First down!", "First and 10", "yards.", ""}},
      {"a\n\nb", 5, 0, {"a", "", "b"}},
      {"", 5, 0, {""}},
      // Leading blanks of a line stay; blanks at its end go.
      {"  Q2  1:29  TD   ", 20, 0, {"  Q2  1:29  TD"}},
      // A word wider than a row fills the rest of the row it comes to.
      {"abcdefghijklmnopqrstuvwxyz", 10, 0, {"abcdefghij", "klmnopqrst", "uvwxyz"}},
      {"run abcdefghijklmnop", 10, 0, {"run abcdef", "ghijklmnop"}},
      // A word that fits a row of its own starts the next row.
      {"run abcdefghi", 10, 0, {"run", "abcdefghi"}},
      // The rows after a line's first start with the indent, which counts to the width.
      {"  Q1 12:05  Interception Hawks  Reyes passes.", 20, 4,
       {"  Q1 12:05", "    Interception", "    Hawks  Reyes", "    passes."}},
      {"one two three four", 9, 3, {"one two", "   three", "   four"}},
      {"xxxxxxxxxxxxxxx", 8, 2, {"xxxxxxxx", "  xxxxxx", "  x"}},
      // An indent of more than half the width is half of it.
      {"aa bb cc", 4, 9, {"aa", "  bb", "  cc"}},
      // Control bytes are dropped.
      {"Run\x1b[H\r up\tthe\x7f middle.", 10, 0, {"Run[H", "upthe", "middle."}},
      // UTF-8 is counted by columns: a letter takes one, a wide character two, and a wide
      // character is never split between rows.
      {"M\xc3\xbcller runs to the D\xc3\xbcsseldorf 30.", 14, 0,
       {"M\xc3\xbcller runs to", "the D\xc3\xbcsseldorf", "30."}},
      {"\xe6\x9d\xb1\xe4\xba\xac\xe3\x82\xbf\xe3\x83\xaf\xe3\x83\xbc runs", 6, 0,
       {"\xe6\x9d\xb1\xe4\xba\xac\xe3\x82\xbf", "\xe3\x83\xaf\xe3\x83\xbc", "runs"}},
      {"ab\xe6\x9d\xb1\xe4\xba\xac", 3, 0, {"ab", "\xe6\x9d\xb1", "\xe4\xba\xac"}},
      // A byte that is not UTF-8 is a "?" of one column; a character of no width none.
      {"D\xfcsseldorf e\xcc\x81 x", 12, 0, {"D?sseldorf e", "x"}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WrapWords(c.text, c.width, c.indent), c.rows);
  }
}

TEST(WordWrap, MakesNoMoreRowsThanAsked) {
  std::string huge;
  for (int i = 0; i < 200000; ++i) huge += "pass ";
  const std::vector<std::string> rows = WrapWords(huge, 80, 0, 30);
  // Sixteen words of four letters and their blanks fill 79 columns.
  std::string sixteen = "pass";
  for (int i = 1; i < 16; ++i) sixteen += " pass";
  ASSERT_EQ(rows.size(), 30u);
  for (const std::string& row : rows) EXPECT_EQ(row, sixteen);
  EXPECT_EQ(WrapWords(std::string(1 << 20, '\n'), 80, 0, 5).size(), 5u);
  EXPECT_EQ(WrapWords("a b", 0, -3), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
