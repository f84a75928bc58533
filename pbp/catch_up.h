// What the catch-up view shows of a game, read from its whole log in one pass: the big
// plays so far (touchdowns, field goals, interceptions and fumbles, by the same rules as
// the scoreboard's banners, each with the quarter and clock of the situation before it)
// and the plays that arrived since the previous refresh.
//
// Memory does not grow with the log: only the latest big plays are kept, with a count of
// the earlier ones; texts are the first line of a play paragraph.
#pragma once

#include <string>
#include <vector>

#include "pbp/big_play.h"
#include "pbp/scoreboard_state.h"

struct BigPlayEntry {
  int quarter = kOpeningQuarter;  // of the situation before the play; 5 for overtime
  std::string clock;              // of the same situation
  BigPlay bigPlay = BigPlay::kTouchdown;
  std::string firstLine;  // the first line of the play's paragraph
};

struct CatchUpReading {
  std::vector<BigPlayEntry> bigPlays;    // the latest big plays, oldest first
  long long earlierBigPlays = 0;         // the big plays before those, not in the list
  std::vector<std::string> latestPlays;  // first lines of the play paragraphs since the
                                         // previous refresh (at least the last three),
                                         // oldest first
};
