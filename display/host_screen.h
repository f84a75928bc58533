// The host's screen while a game is published: the frame with the ball at midfield, the
// status on row 1, "This is game #N" on row 20, an empty row and the leave hint on row 22;
// on a terminal of 22 rows the hint comes right after the game number.
#pragma once

#include "display/screen_size.h"
#include "display/status_row.h"

// Clears the screen and draws the host screen; the too-small message instead when the
// terminal is smaller than 80x22. The cursor waits at the start of the row after the hint,
// or in the bottom-right corner when the hint is on the last row.
void DrawHostScreen(ScreenSize size, int gameNumber, const Status& status = {});
