// The spectator's scoreboard: the banner and field with the ball, score, quarter, clock,
// a big-play banner or the down-and-distance panel, the leave hint, on row 1 the team with
// the ball (from the field's first column) and the status, and below the field the play
// text.
//
// Rules:
// - Rows 0 to 19 are the same on every terminal of 80x22 or more. The score is cut at the
//   end of the title row (column 78).
// - The panel is drawn only when there is no banner.
// - The play text starts at row 20 and takes the rows the terminal has, wrapped at word
//   boundaries at its width (a word wider than a row is split) and cut at the last row.
// - On a terminal of more than 25 rows, the rows below the play text show the plays
//   before it that the reading holds (EarlierPlaysShown tells how many to read), newest
//   first, as many as fit whole, each after a blank row. On a console of 25 rows the
//   screen is the classic one, cell for cell.
// - The held values (the quarter, score and clock that a log without them leaves as they
//   were) belong to the watching that reads them: this screen only draws a reading.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "display/screen_size.h"
#include "display/status_row.h"
#include "pbp/scoreboard_reading.h"

class Canvas;

// Clears the screen and draws the whole scoreboard from a reading; the too-small message
// instead when the terminal is smaller than 80x22. The cursor is left at the start of the
// row after the last text below the field, or in the bottom-right corner when that text
// reached the last row.
void DrawScoreboardScreen(const ScoreboardReading& reading, ScreenSize size,
                          const Status& status = {});

// Composes the scoreboard on a canvas with `hint` where the leave hint stands (the host's
// screen puts its game number there) and places the cursor as DrawScoreboardScreen leaves
// it.
void PutScoreboard(Canvas& canvas, const ScoreboardReading& reading, const Status& status,
                   std::string_view hint);

// The most plays before the play text that a terminal of this size can show: none up to
// 25 rows, else one for every two rows below the field but one.
std::size_t EarlierPlaysShown(ScreenSize size);

// The title row with the score, as the scoreboard and the catch-up view show it.
void PutTitleWithScore(Canvas& canvas, const std::string& score);
