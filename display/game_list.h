// The list of games on "Find a game": one line per game whose log is on the server, sorted
// by number, as many as fit, then "and N more".
//
// A line is at most 79 columns:
//   "#7    Hawks 20, Pioneers 5.                 Q3  9:00  updated 3 min ago"
// the number (from column 0), the score text (from column 6, cut to 36 columns), the
// quarter ("Q1" to "Q4", "OT"; from column 44), the clock (right-aligned in columns 47 to
// 51), and from column 54 how long ago the log last changed on the server ("updated 12 s
// ago", "updated 3 min ago", or "no change for 25 min" from ten minutes on), or "final"
// there once its log says the game is over. Of a game
// whose log could not be read only the number and the age are shown; an unknown age is
// left out.
#pragma once

#include <string>
#include <vector>

struct GameLine {
  int number = 0;
  std::string score;          // the score text of its latest situation
  int quarter = 1;            // 1 to 4, 5 for overtime
  std::string clock;          // the game clock of its latest situation
  long long ageSeconds = -1;  // since its log last changed on the server; below 0 unknown
  bool known = false;         // score, quarter and clock were read from its log
  bool final = false;         // its log says the game is over
};

// The line of one game.
std::string GameLineText(const GameLine& game);

// The lines of the list in at most `rows` rows: every game when they fit, else the first
// rows - 1 of them by number and "and N more".
std::vector<std::string> GameListLines(const std::vector<GameLine>& games, int rows);
