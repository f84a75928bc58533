// Where things stand on the screen: the rows and columns of the title row, the field and
// the texts around them, all 0-based from the top-left corner of the screen.
//
// Every screen is composed at these positions and then drawn row by row: the title row,
// the field's 19 rows, and over them the ball marker, the scoreboard's values and the
// banners; below the field what each screen shows there.
#pragma once

namespace screen {

// Every row of the frame is this wide, so a row and its line end fill one screen row.
inline constexpr int kRowWidth = 79;

// The title row: product name and version, and on the scoreboard the score from column 27
// to the row's end.
inline constexpr int kTitleRow = 0;
inline constexpr int kScoreColumn = 27;
inline constexpr int kScoreWidth = kRowWidth - kScoreColumn;

// The status of the scoreboard and the host screen, on the field's first (blank) row,
// ending at the row's last column.
inline constexpr int kStatusRow = 1;
inline constexpr int kStatusEndColumn = kRowWidth - 1;
// The scoreboard's team with the ball on the same row, from the column where the field's
// side lines start, at most 30 columns (the longest status starts at column 40).
inline constexpr int kStatusLeftColumn = 8;
inline constexpr int kStatusLeftWidth = 30;

// The field diagram under the title row.
inline constexpr int kFirstFieldRow = 1;
inline constexpr int kLastFieldRow = 19;
// The ball marker covers the 13 rows between the side lines, ">" on the first and last.
inline constexpr int kFirstMarkerRow = 4;
inline constexpr int kLastMarkerRow = 16;
// The goal lines, under the two "G" of the yard numbers; one column is two yards.
inline constexpr int kLeftGoalLineColumn = 14;
inline constexpr int kRightGoalLineColumn = 64;
// The first row under the field, where the frame leaves the cursor: the menu's options,
// the host's game number, the messages and the scoreboard's play text start here.
inline constexpr int kRowBelowField = 20;

// The ball spot of midfield (column 39), where the menu and the host screen put the ball.
inline constexpr int kMidfieldSpot = 50;

// The quarter and clock in the field's left margin, columns 0 to 7 (the end line stands at
// column 8): "  Qtr" on row 6 and the quarter from column 3 of row 7, "  Time" on row 9
// and the clock from column 2 of row 10.
inline constexpr int kMarginWidth = 8;
inline constexpr int kQuarterLabelRow = 6;
inline constexpr int kQuarterRow = 7;
inline constexpr int kQuarterColumn = 3;
inline constexpr int kClockLabelRow = 9;
inline constexpr int kClockRow = 10;
inline constexpr int kClockColumn = 2;
// The down-and-distance panel below them: "  Down" on row 12, the down on row 13,
// "  Dist" on row 15, the distance on row 16.
inline constexpr int kPanelLabelRow = 12;

// The big-play banners across the middle of the field. All but "FUMBLE!" are centred on
// the midfield line (column 39); "FUMBLE!" starts just right of it.
inline constexpr int kBigPlayRow = 10;
inline constexpr int kTouchdownColumn = 31;
inline constexpr int kFieldGoalColumn = 34;
inline constexpr int kInterceptionColumn = 33;
inline constexpr int kFumbleColumn = 41;
inline constexpr int kSafetyColumn = 36;

// The leave hint on the last field row.
inline constexpr int kHintColumn = 20;
inline constexpr int kHintRow = 19;

// The play text below the field, in the normal colours.
inline constexpr int kPlayTextRow = kRowBelowField;

// The menu's options, one a row from row 20 on a console of 25 rows or more, with the row
// for the wrong-key message below them; on a smaller terminal all four on row 20 and the
// message on row 21.
inline constexpr int kMenuOptionsRow = kRowBelowField;
inline constexpr int kMenuMessageRow = kMenuOptionsRow + 4;
inline constexpr int kCompactMenuMessageRow = kMenuOptionsRow + 1;

// The host screen: the game number on row 20, an empty row, the leave hint on row 22; on a
// terminal of 22 rows the hint follows the game number at once.
inline constexpr int kHostGameRow = kRowBelowField;
inline constexpr int kHostHintRow = kHostGameRow + 2;
inline constexpr int kCompactHostHintRow = kHostGameRow + 1;

}  // namespace screen
