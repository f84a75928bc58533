// The spectator's scoreboard: the banner and field with the ball, score, quarter, clock,
// a big-play banner or the down-and-distance panel, the leave hint, the status on row 1,
// and below the field the play text.
//
// Rows 0 to 19 are the same on every terminal of 80x22 or more. The score is cut at the
// end of the title row (column 78). The play text starts at row 20 and takes the rows the
// terminal has, wrapped at its width as the terminal would wrap it and cut at the last
// row; on a console of 25 rows the screen is the classic one, cell for cell.
//
// TheScoreboardState is the one run-long record of what the scoreboard shows;
// DrawScoreboard is its only writer and nothing resets it, so values carry over from
// refresh to refresh (and from one watched game to the next) until a log supplies new ones.
#pragma once

#include <string>

#include "display/screen_size.h"
#include "display/status_row.h"
#include "pbp/scoreboard_reading.h"
#include "pbp/scoreboard_state.h"

class Canvas;

// The run's scoreboard state.
ScoreboardState& TheScoreboardState();

// Reads the log once (ReadScoreboard), keeps its values as the run's state and draws the
// whole screen for the terminal's size (DrawScoreboardScreen).
void DrawScoreboard(const std::string& fileName, ScreenSize size, const Status& status = {});

// The same on the classic console of 80x25, for a caller that does not know the size.
void DrawScoreboard(const std::string& fileName);

// Clears the screen and draws the whole scoreboard from a reading, changing no state; the
// too-small message instead when the terminal is smaller than 80x22. The cursor is left
// at the start of the row after the play text, or in the bottom-right corner when the play
// text reached the last row.
void DrawScoreboardScreen(const ScoreboardReading& reading, ScreenSize size,
                          const Status& status = {});

// The title row with the score, as the scoreboard and the catch-up view show it.
void PutTitleWithScore(Canvas& canvas, const std::string& score);
