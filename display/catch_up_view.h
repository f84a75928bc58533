// The catch-up view, drawn in place of the scoreboard: how the score came about, and the
// plays that arrived since the previous refresh.
//
// Rows, top to bottom:
//   row 0     the title row with the score from column 27, as on the scoreboard
//   row 1     "  Qtr 3   Time 9:00" on the left and the status on the right
//   then      an empty row, "Scoring and turnovers" and an entry per score or turnover,
//             newest last: "  Q2  1:29  TD Hawks  " and the play's first line, two blanks
//             and the score after it ("Hawks 20, Pioneers 5"); the kinds are "TD", "FG",
//             "Safety", "Interception" and "Fumble"; when they do not all fit, "  N
//             earlier" above them tells how many lie above, and "  N later" below them
//             how many lie below once the list is scrolled
//   then      an empty row, "Latest plays" and the first line of each, newest last (with
//             "  N earlier" in the same way, counting the plays not kept as well)
//   last row  "Press S, Enter, Esc or space for the scoreboard, B or Q for the main menu."
// Rows 0 and 1 are in the title's white on green, the rest in the normal colours. An entry
// wider than the screen wraps at word boundaries onto the next rows, indented (a scoring
// entry under its kind, a play by two more blanks), up to kMostEntryRows rows. The latest
// plays keep rows for at least their last three entries and the scores and turnovers take
// the rest; "None so far." stands under a heading with nothing to list.
//
// Scrolling: the scores and turnovers open at their end; `scroll` is how many entries lie
// below those shown. Up and Down move it by one, Page Up and Page Down by a page, Home to
// the first entry, End back to the end (CatchUpScroll).
#pragma once

#include <string>

#include "display/screen_size.h"
#include "display/status_row.h"
#include "pbp/catch_up.h"
#include "pbp/scoreboard_state.h"

inline constexpr const char* kCatchUpHint =
    "Press S, Enter, Esc or space for the scoreboard, B or Q for the main menu.";

// The most rows one entry wraps onto.
inline constexpr int kMostEntryRows = 6;

// Where the scores and turnovers stand: how many entries lie below those shown, the most
// that can, and how many a page shows.
struct CatchUpScroll {
  int scroll = 0;
  int most = 0;
  int page = 1;
};

// What a scrolling key does to `scroll`, given the view as last drawn.
enum class ScrollKey { kUp, kDown, kPageUp, kPageDown, kHome, kEnd };
int ScrolledBy(ScrollKey key, const CatchUpScroll& view);

// A score or turnover's line, before it is wrapped.
std::string ScoringEntryText(const BigPlayEntry& entry);

// Clears the screen and draws the view: the heading from the scoreboard's values, the
// lists from the reading, the scores and turnovers scrolled up by `scroll` entries (cut to
// what the list holds); the too-small message instead when the terminal is smaller than
// 80x22. The cursor is left in the bottom-right corner. Returns where the list stands.
CatchUpScroll DrawCatchUpScreen(ScreenSize size, const ScoreboardState& heading,
                                const CatchUpReading& reading, const Status& status = {},
                                int scroll = 0);

// Draws row 1 of the view again (the quarter, the clock and the status) over the screen,
// as the status's age ticks; nothing when the terminal is too small. Leaves the cursor in
// the screen's bottom-right corner.
void DrawCatchUpStatusRow(ScreenSize size, const ScoreboardState& heading, const Status& status);
