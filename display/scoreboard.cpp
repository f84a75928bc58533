// The spectator's scoreboard: one reading of the log becomes the run's state, then the
// banner and field with the ball, the score, quarter and clock, a big-play banner or the
// down-and-distance panel, the leave hint, the status, and the play text below the field.
#include "display/scoreboard.h"

#include "display/banner.h"
#include "display/big_play_banner.h"
#include "display/canvas.h"
#include "display/colour_roles.h"
#include "display/down_and_distance_panel.h"
#include "display/leave_keys.h"
#include "display/quarter_text.h"
#include "display/screen_geometry.h"
#include "display/too_small_screen.h"
#include "display/wrapped_text.h"
#include "platform/console.h"

namespace {

// The labels and values in the field's left margin, each value cut to the margin.
void PutQuarterAndClock(Canvas& canvas, const ScoreboardState& state) {
  const unsigned char frame = colours::kFrame;
  canvas.Put(0, screen::kQuarterLabelRow, "  Qtr", frame);
  canvas.Put(screen::kQuarterColumn, screen::kQuarterRow, QuarterText(state.quarter), frame,
             screen::kMarginWidth - screen::kQuarterColumn);
  canvas.Put(0, screen::kClockLabelRow, "  Time", frame);
  canvas.Put(screen::kClockColumn, screen::kClockRow, state.clock, frame,
             screen::kMarginWidth - screen::kClockColumn);
}

// The big-play banner, or else the down-and-distance panel when the play text has one.
void PutPlaySummary(Canvas& canvas, const ScoreboardReading& reading) {
  if (PutBigPlay(canvas, reading.bigPlay) && reading.downAndDistance) {
    PutDownAndDistance(canvas, *reading.downAndDistance);
  }
}

// The play text below the field, and the cursor after it.
void PutPlayText(Canvas& canvas, const std::string& playText) {
  const int next = PutWrapped(canvas, screen::kPlayTextRow, playText, colours::kNormal);
  if (next < canvas.Rows()) {
    canvas.PlaceCursor(0, next);
  } else {
    canvas.PlaceCursor(canvas.Columns() - 1, canvas.Rows() - 1);
  }
}

}  // namespace

ScoreboardState& TheScoreboardState() {
  static ScoreboardState state;
  return state;
}

void PutTitleWithScore(Canvas& canvas, const std::string& score) {
  canvas.Put(screen::kScoreColumn, screen::kTitleRow, score, colours::kFrame,
             screen::kScoreWidth);
}

void DrawScoreboard(const std::string& fileName, ScreenSize size, const Status& status) {
  ScoreboardState& state = TheScoreboardState();
  const ScoreboardReading reading = ReadScoreboard(fileName, state);
  state = reading.state;
  DrawScoreboardScreen(reading, size, status);
}

void DrawScoreboard(const std::string& fileName) { DrawScoreboard(fileName, kClassicScreen); }

void DrawScoreboardScreen(const ScoreboardReading& reading, ScreenSize size, const Status& status) {
  if (!ScreenFits(size)) {
    DrawTooSmallScreen(size);
    return;
  }
  Canvas canvas(size);
  PutBanner(canvas, reading.ballSpot);
  PutTitleWithScore(canvas, reading.state.score);
  PutStatus(canvas, status);
  PutQuarterAndClock(canvas, reading.state);
  PutPlaySummary(canvas, reading);
  canvas.Put(screen::kHintColumn, screen::kHintRow, kLeaveHint, colours::kFrame);
  PutPlayText(canvas, reading.state.playText);
  DrawCanvas(canvas);
}
