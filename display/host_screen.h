// The host's screen while a game is published: the scoreboard of the host's own published
// log, as its spectators see it (title, score, the field with the ball, the banners, the
// play text), with the host's status on row 1 and, where the spectator's leave hint
// stands, "This is game #N" followed by the leave hint when both fit the row.
#pragma once

#include <string>

#include "display/screen_size.h"
#include "display/status_row.h"
#include "pbp/scoreboard_reading.h"

// The text on the hint's row: the game number, and the leave hint after it when the row
// has room for both.
std::string HostHintText(int gameNumber);

// Clears the screen and draws the host screen from the reading of the published log; the
// too-small message instead when the terminal is smaller than 80x22. The cursor is left as
// the scoreboard leaves it.
void DrawHostScreen(const ScoreboardReading& reading, ScreenSize size, int gameNumber,
                    const Status& status = {});
