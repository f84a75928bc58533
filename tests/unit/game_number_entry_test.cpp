// The game number typed at the spectator's prompt: which lines are numbers, and what
// every other line counts as.
#include <gtest/gtest.h>

#include <string>

#include "spectator/game_number_entry.h"

namespace {

// Zero doubles as the answer for "not a number", so a typed "0" looks the same as "abc". Leading
// zeros do not count towards overflow: "0000000000002147483647" is still the largest int, while
// one more, "2147483648", gives 0.
TEST(GameNumberEntry, TakesWholeNumbersAndGivesZeroForAnythingElse) {
  const struct {
    std::string line;
    int number;
  } cases[] = {
      {"7", 7},
      {"  12", 12},
      {"\t3 \t", 3},
      {"3\r", 3},
      {"+5", 0},
      {"-4", 0},
      {"-0", 0},
      {"0", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", 0},
      {"4294967297", 0},
      {"0000000000002147483647", 2147483647},
      {"2147483648", 0},
      {"-2147483649", 0},
      {"99999999999999999999999999", 0},
      {"abc", 0},
      {"12abc", 0},
      {"12 34", 0},
      {"1.5", 0},
      {"0x10", 0},
      {"+", 0},
      {"-", 0},
      {"--3", 0},
      {"+-3", 0},
      {"- 3", 0},
      {"", 0},
      {std::string(1000, '9'), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameNumberFromEntry(c.line), c.number) << '"' << c.line << '"';
  }
  // The length 2 puts the NUL into the string; built from the bare literal it would stop at "4"
  // and give 4.
  EXPECT_EQ(GameNumberFromEntry(std::string("4\0", 2)), 0) << "a NUL after the digits";
}

TEST(GameNumberEntry, BQAndEscAloneLeave) {
  for (const char* line : {"b", "B", " q ", "Q\r", "\x1b"}) EXPECT_TRUE(IsLeaveEntry(line)) << line;
  for (const char* line : {"", "bb", "back", "b 1", "1"}) EXPECT_FALSE(IsLeaveEntry(line)) << line;
  // Blanks at the ends go, along with the carriage return, but the one between the digits stays.
  EXPECT_EQ(EntryShown("  1 2 \r"), "1 2");
}

TEST(GameNumberEntry, OnlyLinesOfBlanksAreNoEntry) {
  EXPECT_TRUE(IsBlankEntry(""));
  EXPECT_TRUE(IsBlankEntry(" \t \r"));
  // A zero is an entry even though its number is 0, so blank lines need this separate question.
  EXPECT_FALSE(IsBlankEntry(" 0 "));
  EXPECT_FALSE(IsBlankEntry("x"));
}

}  // namespace
