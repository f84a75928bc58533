// The spectator's scoreboard: one reading of the log becomes the run's state, then the
// banner and field with the ball, the score, quarter and clock, a big-play banner or the
// down-and-distance panel, the leave hint, and the play text below the field are drawn.
#include "display/scoreboard.h"

#include <iostream>

#include "display/banner.h"
#include "display/big_play_banner.h"
#include "display/down_and_distance_panel.h"
#include "display/screen_geometry.h"
#include "platform/console.h"

namespace {

constexpr int kOvertime = 5;

// The rows that the line ends of DrawQuarterAndClock lead to.
static_assert(screen::kQuarterLabelRow == screen::kValuesCursorRow + 1);
static_assert(screen::kClockLabelRow == screen::kQuarterLabelRow + 3);
static_assert(screen::kPanelLabelRow == screen::kClockLabelRow + 3);

void DrawScore(const ScoreboardState& state) {
  platform::SetCursorPosition(screen::kScoreColumn, screen::kTitleRow);
  std::cout << state.score << std::endl;
}

// "  Qtr" on row 6, the quarter on row 7, "  Time" on row 9, the clock on row 10; leaves
// the cursor at column 0 of row 11.
void DrawQuarterAndClock(const ScoreboardState& state) {
  platform::SetCursorPosition(screen::kValuesCursorColumn, screen::kValuesCursorRow);
  std::cout << std::endl;
  std::cout << "  Qtr\n   ";
  if (state.quarter == kOvertime) {
    std::cout << "OT";
  } else {
    std::cout << state.quarter;
  }
  std::cout << "\n\n  Time\n  " << state.clock << std::endl;
}

// The big-play banner, or else the down-and-distance panel when the play text has one.
void DrawPlaySummary(const ScoreboardReading& reading) {
  if (ShowBigPlay(reading.bigPlay) && reading.downAndDistance) {
    DrawDownAndDistance(*reading.downAndDistance);
  }
}

void DrawLeaveHint() {
  platform::SetCursorPosition(screen::kHintColumn, screen::kHintRow);
  std::cout << "Press B to go back to the main menu." << std::endl;
}

void DrawPlayText(const ScoreboardState& state) {
  platform::SetTextAttribute(platform::kAttributeNormal);
  platform::SetCursorPosition(0, screen::kPlayTextRow);
  std::cout << state.playText << std::endl;
}

}  // namespace

ScoreboardState& TheScoreboardState() {
  static ScoreboardState state;
  return state;
}

void DrawScoreboard(const std::string& fileName) {
  ScoreboardState& state = TheScoreboardState();
  const ScoreboardReading reading = ReadScoreboard(fileName, state);
  state = reading.state;
  DrawScoreboardScreen(reading);
}

void DrawScoreboardScreen(const ScoreboardReading& reading) {
  DrawBanner(reading.ballSpot);
  platform::SetTextAttribute(platform::kAttributeFrame);
  DrawScore(reading.state);
  DrawQuarterAndClock(reading.state);
  DrawPlaySummary(reading);
  DrawLeaveHint();
  DrawPlayText(reading.state);
}
