// The spectator's scoreboard: the banner and field with the ball, score, quarter, clock,
// a big-play banner or the down-and-distance panel, the leave hint, and the play text.
//
// TheScoreboardState is the one run-long record of what the scoreboard shows;
// DrawScoreboard is its only writer and nothing resets it, so values carry over from
// refresh to refresh (and from one watched game to the next) until a log supplies new ones.
#pragma once

#include <string>

#include "pbp/scoreboard_reading.h"
#include "pbp/scoreboard_state.h"

// The run's scoreboard state.
ScoreboardState& TheScoreboardState();

// Reads the log once (ReadScoreboard), keeps its values as the run's state and draws the
// whole screen. Precondition: a cleared screen with the cursor at column 0, row 0.
void DrawScoreboard(const std::string& fileName);

// Draws the whole screen from a reading, changing no state. Same precondition.
void DrawScoreboardScreen(const ScoreboardReading& reading);
