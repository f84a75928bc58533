// Where things stand on the screen: the rows and columns of the title row, the field and
// the scoreboard's texts, all 0-based from the top-left corner of an 80-column screen.
//
// The frame is drawn from the top of a cleared screen: the title row, then the field's 19
// rows line by line; the ball marker, the scoreboard's values and the banners are placed
// over it at the positions below.
#pragma once

namespace screen {

// Every row of the frame is this wide, so a row and its line end fill one screen row.
inline constexpr int kRowWidth = 79;

// The title row: product name and version, and on the scoreboard the score from column 27.
inline constexpr int kTitleRow = 0;
inline constexpr int kScoreColumn = 27;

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
// the host's game number and the scoreboard's play text start here.
inline constexpr int kRowBelowField = 20;

// The ball spot of midfield (column 39), where the menu and the host screen put the ball.
inline constexpr int kMidfieldSpot = 50;

// The quarter and clock in the field's left margin. The cursor is put at (3, 5), and the
// line end written there starts the labels at column 0 of the next row.
inline constexpr int kValuesCursorColumn = 3;
inline constexpr int kValuesCursorRow = 5;
inline constexpr int kQuarterLabelRow = 6;  // "  Qtr"; the quarter on the row below
inline constexpr int kClockLabelRow = 9;    // "  Time"; the clock on the row below
// The down-and-distance panel follows the clock at the cursor: "  Down" on row 12, the
// down on row 13, "  Dist" on row 15, the distance on row 16.
inline constexpr int kPanelLabelRow = 12;

// The big-play banners across the middle of the field. The first three are centred on the
// midfield line (column 39); "FUMBLE!" starts just right of it.
inline constexpr int kBigPlayRow = 10;
inline constexpr int kTouchdownColumn = 31;
inline constexpr int kFieldGoalColumn = 34;
inline constexpr int kInterceptionColumn = 33;
inline constexpr int kFumbleColumn = 41;

// The leave hint on the last field row.
inline constexpr int kHintColumn = 20;
inline constexpr int kHintRow = 19;

// The play text below the field, in the normal colours.
inline constexpr int kPlayTextRow = kRowBelowField;

}  // namespace screen
