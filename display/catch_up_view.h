// The catch-up view, drawn in place of the scoreboard: how the score came about, and the
// plays that arrived since the previous refresh.
//
// Rows, top to bottom:
//   row 0     the title row with the score from column 27, as on the scoreboard
//   row 1     "  Qtr 3   Time 9:00" on the left and the status on the right
//   then      an empty row, "Scoring and turnovers" and one line per big play:
//             "  Q3  9:00  TOUCHDOWN     " and the play's first line, newest last; when
//             they do not all fit, "  N earlier" above the latest ones
//   then      an empty row, "Latest plays" and the first line of each, newest last (with
//             "  N earlier" in the same way)
//   last row  "Press S, Enter, Esc or space for the scoreboard, B or Q for the main menu."
// Rows 0 and 1 are in the title's white on green, the rest in the normal colours. Every
// line is cut to the width; the latest plays keep at least their last three lines and the
// big plays take the rest; "None so far." stands under a heading with nothing to list.
#pragma once

#include "display/screen_size.h"
#include "display/status_row.h"
#include "pbp/catch_up.h"
#include "pbp/scoreboard_state.h"

inline constexpr const char* kCatchUpHint =
    "Press S, Enter, Esc or space for the scoreboard, B or Q for the main menu.";

// Clears the screen and draws the view: the heading from the scoreboard's values, the
// lists from the reading; the too-small message instead when the terminal is smaller than
// 80x22. The cursor is left in the bottom-right corner.
void DrawCatchUpScreen(ScreenSize size, const ScoreboardState& heading,
                       const CatchUpReading& reading, const Status& status = {});

// Draws row 1 of the view again (the quarter, the clock and the status) over the screen,
// as the status's age ticks; nothing when the terminal is too small. Leaves the cursor in
// the screen's bottom-right corner.
void DrawCatchUpStatusRow(ScreenSize size, const ScoreboardState& heading, const Status& status);
