// What the catch-up view shows of a game, read from its whole log in one pass: the scores
// and turnovers so far (game_summary.h: each with the quarter and clock after it, the team
// that scored or gained the ball, and the score after it) and the plays that arrived since
// the previous refresh.
//
// Memory does not grow with the log: only the latest entries are kept, with a count of
// the earlier ones; texts are the first line of a play paragraph.
#pragma once

#include <string>
#include <vector>

#include "pbp/big_play.h"
#include "pbp/scoreboard_state.h"

struct BigPlayEntry {
  int quarter = kOpeningQuarter;  // after the play; 5 for overtime
  std::string clock;              // after the play
  BigPlay bigPlay = BigPlay::kTouchdown;
  std::string team;       // that scored or gained the ball; "" when the log names none
  std::string firstLine;  // the first line of the play's paragraph
  std::string score;      // after the play: "Hawks 20, Pioneers 5"
};

struct CatchUpReading {
  std::vector<BigPlayEntry> bigPlays;    // the latest scores and turnovers, oldest first
  long long earlierBigPlays = 0;         // those before them, not in the list
  std::vector<std::string> latestPlays;  // first lines of the play paragraphs since the
                                         // previous refresh (at least the last three),
                                         // oldest first
  long long earlierLatest = 0;           // of those plays, the ones before the list's
};
