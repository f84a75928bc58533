// The spectator's scoreboard: refreshes the run's state from the log, then draws the
// banner and field with the ball, the score, quarter and clock, a big-play banner or the
// down-and-distance panel, the leave hint, and the play text below the field.
#include "display/scoreboard.h"

#include <iostream>

#include "display/banner.h"
#include "pbp/big_play.h"
#include "pbp/down_and_distance.h"
#include "pbp/log_reader.h"
#include "platform/console.h"

namespace {

constexpr int kOvertime = 5;

const LogReader& TheLogReader() {
  static const LogReader reader;
  return reader;
}

// Reads every value first, in the order score, quarter, clock, play text.
void Refresh(ScoreboardState& state, const std::string& fileName) {
  const LogReader& reader = TheLogReader();
  state.score = reader.ReadScore(fileName, state.score);
  state.quarter = reader.ReadQuarter(fileName, state.quarter);
  state.clock = reader.ReadClock(fileName, state.clock);
  state.playText = reader.ReadPlayText(fileName);
}

void DrawScore(const ScoreboardState& state) {
  platform::SetCursorPosition(27, 0);
  std::cout << state.score << std::endl;
}

// "  Qtr" on row 6, the quarter on row 7, "  Time" on row 9, the clock on row 10; leaves
// the cursor at column 0 of row 11.
void DrawQuarterAndClock(const ScoreboardState& state) {
  platform::SetCursorPosition(3, 5);
  std::cout << std::endl;
  std::cout << "  Qtr\n   ";
  if (state.quarter == kOvertime) {
    std::cout << "OT";
  } else {
    std::cout << state.quarter;
  }
  std::cout << "\n\n  Time\n  " << state.clock << std::endl;
}

void DrawPlaySummary(const ScoreboardState& state) {
  if (ShowBigPlay(state.playText)) DrawDownAndDistance(state.playText);
}

void DrawLeaveHint() {
  platform::SetCursorPosition(20, 19);
  std::cout << "Press B to go back to the main menu." << std::endl;
}

void DrawPlayText(const ScoreboardState& state) {
  platform::SetTextAttribute(platform::kAttributeNormal);
  platform::SetCursorPosition(0, 20);
  std::cout << state.playText << std::endl;
}

}  // namespace

ScoreboardState& TheScoreboardState() {
  static ScoreboardState state;
  return state;
}

void DrawScoreboard(const std::string& fileName) {
  ScoreboardState& state = TheScoreboardState();
  Refresh(state, fileName);
  const int spot = TheLogReader().ReadBallSpot(fileName);
  DrawBanner(spot);
  platform::SetTextAttribute(platform::kAttributeFrame);
  DrawScore(state);
  DrawQuarterAndClock(state);
  DrawPlaySummary(state);
  DrawLeaveHint();
  DrawPlayText(state);
}
