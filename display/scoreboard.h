// The spectator's scoreboard: the banner and field with the ball, score, quarter, clock,
// a big-play banner or the down-and-distance panel, the leave hint, and the play text.
//
// ScoreboardState is the one run-long record of what the scoreboard shows; DrawScoreboard
// is its only writer and nothing resets it, so values carry over from refresh to refresh
// (and from one watched game to the next) until a log supplies new ones.
#pragma once

#include <string>

struct ScoreboardState {
  int quarter = 1;
  std::string score;
  std::string clock = "0:00";
  std::string playText;
};

// The run's scoreboard state.
ScoreboardState& TheScoreboardState();

// Refreshes the state from the log and draws the whole screen. Precondition: a cleared
// screen with the cursor at column 0, row 0.
void DrawScoreboard(const std::string& fileName);
