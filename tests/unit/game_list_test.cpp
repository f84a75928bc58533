// The lines of the list of games: each field at its column, the score cut to its width,
// an unknown reading or age left out, and the list sorted and cut to its rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/game_list.h"

namespace {

// The line made of its fields at their columns.
std::string At(std::vector<std::pair<std::size_t, std::string>> fields) {
  std::string line;
  for (const auto& [column, text] : fields) {
    line.resize(column, ' ');
    line += text;
  }
  return line;
}

struct LineCase {
  GameLine game;
  std::string line;
};

TEST(GameLineText, PutsEachFieldInItsColumn) {
  const std::vector<LineCase> cases = {
      {{7, "Hawks 20, Pioneers 5.  ", 3, "9:00", 180, true},
       At({{0, "#7"}, {6, "Hawks 20, Pioneers 5."}, {44, "Q3"}, {48, "9:00"},
           {54, "updated 3 min ago"}})},
      {{12, "21 to 21.", 5, "14:52", 12, true},
       At({{0, "#12"}, {6, "21 to 21."}, {44, "OT"}, {47, "14:52"}, {54, "updated 12 s ago"}})},
      {{3, "Hawks 0, Pioneers 0.", 1, "15:00", 25 * 60 + 30, true},
       At({{0, "#3"}, {6, "Hawks 0, Pioneers 0."}, {44, "Q1"}, {47, "15:00"},
           {54, "no change for 25 min"}})},
      // A reading that could not be made, an unknown age.
      {{4, "", 1, "", 45, false}, At({{0, "#4"}, {54, "updated 45 s ago"}})},
      {{5, "Hawks 7, Pioneers 0.", 2, "1:00", -1, true},
       At({{0, "#5"}, {6, "Hawks 7, Pioneers 0."}, {44, "Q2"}, {48, "1:00"}})},
      {{6, "", 1, "", -1, false}, "#6"},
      // A game whose log says it is over: "final" in place of the age.
      {{9, "Hawks 26, Pioneers 18.", 4, "0:00", 30, true, true},
       At({{0, "#9"}, {6, "Hawks 26, Pioneers 18."}, {44, "Q4"}, {48, "0:00"}, {54, "final"}})},
      // A score too wide for its column, a quarter out of range, odd bytes in the texts.
      {{1001, std::string(60, 's'), 9, "12:00:00", 0, true},
       At({{0, "#1001"}, {6, std::string(33, 's') + "..."}, {44, "Q?"}, {47, "12:00"},
           {54, "updated 0 s ago"}})},
      // Long team names are shortened so that both teams' points show.
      {{2, "Northwestern Mountain Stallions of Gary 14, Pioneers 7.", 2, "15:00", 5, true},
       At({{0, "#2"}, {6, "Northwestern Moun... 14, Pioneers 7."}, {44, "Q2"},
           {47, "15:00"}, {54, "updated 5 s ago"}})},
      {{3, "Northwestern Mountain Stallions 21, Southeastern Valley Rams 3.", 4, "2:00", 5,
        true},
       At({{0, "#3"}, {6, "Northwester... 21, Southeaster... 3."}, {44, "Q4"},
           {48, "2:00"}, {54, "updated 5 s ago"}})},
      {{8, "7\x1b[2J to\r 3.", 4, "2:0\t0", 61, true},
       At({{0, "#8"}, {6, "7[2J to 3."}, {44, "Q4"}, {48, "2:00"}, {54, "updated 1 min ago"}})},
  };
  for (const LineCase& c : cases) EXPECT_EQ(GameLineText(c.game), c.line) << c.line;
}

TEST(GameLineText, NeverWiderThanSeventyNineColumns) {
  for (const int number : {0, -1, 2147483647, -2147483647 - 1}) {
    const GameLine game{number, std::string(300, 'x'), 3, std::string(300, '9'), 1LL << 60, true};
    EXPECT_LE(GameLineText(game).size(), 79u) << number;
  }
}

std::vector<GameLine> Numbered(std::vector<int> numbers) {
  std::vector<GameLine> games;
  for (const int n : numbers) games.push_back({n, "", 1, "", -1, false});
  return games;
}

struct ListCase {
  std::vector<int> numbers;
  int rows;
  std::vector<std::string> lines;
};

TEST(GameListLines, SortedByNumberAsManyAsFitThenHowManyMore) {
  const std::vector<ListCase> cases = {
      {{4, 2, 3}, 3, {"#2", "#3", "#4"}},
      {{4, 2, 3}, 5, {"#2", "#3", "#4"}},
      {{4, 2, 3}, 2, {"#2", "and 2 more"}},
      {{4, 2, 3}, 1, {"and 3 more"}},
      {{4, 2, 3}, 0, {}},
      {{}, 4, {}},
      {{10, -1, 7, 7}, 4, {"#-1", "#7", "#7", "#10"}},
  };
  for (const ListCase& c : cases) {
    EXPECT_EQ(GameListLines(Numbered(c.numbers), c.rows), c.lines) << c.rows;
  }
}

}  // namespace
