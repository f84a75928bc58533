// The spectator's scoreboard: the banner and field with the ball, score, quarter, clock,
// a big-play banner or the down-and-distance panel, the leave hint, the status on row 1,
// and below the field the play text.
//
// Rows 0 to 19 are the same on every terminal of 80x22 or more. The score is cut at the
// end of the title row (column 78). The play text starts at row 20 and takes the rows the
// terminal has, wrapped at its width as the terminal would wrap it and cut at the last
// row; on a console of 25 rows the screen is the classic one, cell for cell.
//
// The held values (the quarter, score and clock that a log without them leaves as they
// were) belong to the watching that reads them: this screen only draws a reading.
#pragma once

#include <string>

#include "display/screen_size.h"
#include "display/status_row.h"
#include "pbp/scoreboard_reading.h"

class Canvas;

// Clears the screen and draws the whole scoreboard from a reading, changing no state; the
// too-small message instead when the terminal is smaller than 80x22. The cursor is left
// at the start of the row after the play text, or in the bottom-right corner when the play
// text reached the last row.
void DrawScoreboardScreen(const ScoreboardReading& reading, ScreenSize size,
                          const Status& status = {});

// The title row with the score, as the scoreboard and the catch-up view show it.
void PutTitleWithScore(Canvas& canvas, const std::string& score);
