// The spectator's scoreboard: the banner and field with the ball, the score, quarter and
// clock, a big-play banner or the down-and-distance panel, the leave hint, the status, and
// the play text and the plays before it below the field.
#include "display/scoreboard.h"

#include <algorithm>
#include <vector>

#include "display/banner.h"
#include "display/big_play_banner.h"
#include "display/canvas.h"
#include "display/colour_roles.h"
#include "display/down_and_distance_panel.h"
#include "display/leave_keys.h"
#include "display/quarter_text.h"
#include "display/screen_geometry.h"
#include "display/too_small_screen.h"
#include "display/word_wrap.h"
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

// Puts the rows of a text from `row` on as far as the screen has rows; returns the row
// after them.
int PutRows(Canvas& canvas, int row, const std::vector<std::string>& rows) {
  for (const std::string& text : rows) {
    if (row >= canvas.Rows()) break;
    canvas.Put(0, row++, text, colours::kNormal);
  }
  return row;
}

// The rows of a text below the field, at the terminal's width.
std::vector<std::string> RowsOf(const Canvas& canvas, const std::string& text) {
  return WrapWords(text, canvas.Columns(), 0, static_cast<std::size_t>(canvas.Rows()));
}

// The play text below the field and, on a tall terminal, the plays before it; then the
// cursor after them.
void PutPlayTexts(Canvas& canvas, const ScoreboardReading& reading) {
  const std::vector<std::string> rows = RowsOf(canvas, reading.state.playText);
  int next = PutRows(canvas, screen::kPlayTextRow, rows);
  if (canvas.Rows() > kClassicScreen.rows) {
    // After the play text's last row with text, each play takes a blank row and its own.
    std::size_t used = rows.size();
    while (used > 0 && rows[used - 1].empty()) --used;
    int end = screen::kPlayTextRow + static_cast<int>(used);
    for (const std::string& play : reading.earlierPlays) {
      const std::vector<std::string> playRows = RowsOf(canvas, play);
      if (end + 1 + static_cast<int>(playRows.size()) > canvas.Rows()) break;
      end = PutRows(canvas, end + 1, playRows);
      next = std::max(next, end);
    }
  }
  if (next < canvas.Rows()) {
    canvas.PlaceCursor(0, next);
  } else {
    canvas.PlaceCursor(canvas.Columns() - 1, canvas.Rows() - 1);
  }
}

}  // namespace

std::size_t EarlierPlaysShown(ScreenSize size) {
  const int rows = std::min(size.rows, Canvas::kMaxRows);
  if (!ScreenFits(size) || rows <= kClassicScreen.rows) return 0;
  return static_cast<std::size_t>((rows - screen::kPlayTextRow - 1) / 2);
}

void PutTitleWithScore(Canvas& canvas, const std::string& score) {
  canvas.Put(screen::kScoreColumn, screen::kTitleRow, score, colours::kFrame,
             screen::kScoreWidth);
}

void DrawScoreboardScreen(const ScoreboardReading& reading, ScreenSize size, const Status& status) {
  if (!ScreenFits(size)) {
    DrawTooSmallScreen(size);
    return;
  }
  Canvas canvas(size);
  PutScoreboard(canvas, reading, status, kLeaveHint);
  DrawCanvas(canvas);
}

void PutScoreboard(Canvas& canvas, const ScoreboardReading& reading, const Status& status,
                   std::string_view hint) {
  PutBanner(canvas, reading.ballSpot);
  PutTitleWithScore(canvas, reading.state.score);
  PutStatusRowLeft(canvas, reading.possession);
  PutStatus(canvas, status);
  PutQuarterAndClock(canvas, reading.state);
  PutPlaySummary(canvas, reading);
  canvas.Put(screen::kHintColumn, screen::kHintRow, hint, colours::kFrame,
             screen::kRowWidth - screen::kHintColumn);
  PutPlayTexts(canvas, reading);
}
