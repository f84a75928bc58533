// The catch-up view's rows.
#include "display/catch_up_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "display/banner.h"
#include "display/big_play_banner.h"
#include "display/canvas.h"
#include "display/colour_roles.h"
#include "display/quarter_text.h"
#include "display/scoreboard.h"
#include "display/screen_geometry.h"
#include "display/too_small_screen.h"
#include "platform/console.h"

namespace {

// The latest plays keep rows for three lines and "N earlier" when they have that many.
constexpr int kLeastLatestRows = 4;
// Rows that are not list lines: the two headings and the empty row above each.
constexpr int kSectionRows = 4;
constexpr int kClockWidth = 5;
constexpr std::size_t kWordWidth = 12;  // "INTERCEPTION"
constexpr const char* kNothing = "  None so far.";

// A list's lines, newest last, and how many came before them.
struct Listed {
  std::vector<std::string> lines;
  long long earlier;
};

// The text's first line.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string BigPlayLine(const BigPlayEntry& entry) {
  std::string clock = Printable(entry.clock, kClockWidth);
  clock.insert(0, static_cast<std::size_t>(kClockWidth) - clock.size(), ' ');
  std::string word = BigPlayWord(entry.bigPlay);
  word.resize(kWordWidth, ' ');
  return "  " + QuarterField(entry.quarter) + " " + clock + "  " + word + "  " +
         FirstLine(entry.firstLine);
}

// The rows a list takes: its lines, and one more for "N earlier" when there are earlier.
int WantedRows(const Listed& listed) {
  if (listed.lines.empty() && listed.earlier == 0) return 1;  // "None so far."
  return static_cast<int>(std::min<std::size_t>(listed.lines.size(), Canvas::kMaxRows)) +
         (listed.earlier > 0 ? 1 : 0);
}

// Puts the list in at most `rows` rows from `row` on: the latest lines, under "N earlier"
// when some are left out. Returns the row after it.
int PutList(Canvas& canvas, int row, const Listed& listed, int rows) {
  const unsigned char normal = colours::kNormal;
  const int width = canvas.Columns() - 1;
  if (listed.lines.empty() && listed.earlier == 0) {
    canvas.Put(0, row, kNothing, normal, width);
    return row + 1;
  }
  const bool allFit = WantedRows(listed) <= rows;
  const std::size_t room = static_cast<std::size_t>(std::max(rows - (allFit ? 0 : 1), 0));
  const std::size_t shown = std::min(listed.lines.size(), room);
  const long long earlier = listed.earlier + static_cast<long long>(listed.lines.size() - shown);
  if (earlier > 0) canvas.Put(0, row++, "  " + std::to_string(earlier) + " earlier", normal, width);
  for (std::size_t i = listed.lines.size() - shown; i < listed.lines.size(); ++i) {
    canvas.Put(0, row++, listed.lines[i], normal, width);
  }
  return row;
}

void PutHeading(Canvas& canvas, const ScoreboardState& heading, const Status& status) {
  const unsigned char frame = colours::kFrame;
  canvas.Put(0, screen::kTitleRow, std::string(screen::kRowWidth, ' '), frame);
  canvas.Put(0, screen::kTitleRow, std::string(kProductName) + std::string(kVersionText), frame);
  PutTitleWithScore(canvas, heading.score);
  canvas.Put(0, screen::kStatusRow, std::string(screen::kRowWidth, ' '), frame);
  const std::string values =
      "  Qtr " + QuarterText(heading.quarter) + "   Time " + Printable(heading.clock, kClockWidth);
  canvas.Put(0, screen::kStatusRow, values, frame, screen::kRowWidth);
  PutStatus(canvas, status);
}

Listed BigPlays(const CatchUpReading& reading) {
  Listed listed{{}, std::max(reading.earlierBigPlays, 0LL)};
  for (const BigPlayEntry& entry : reading.bigPlays) listed.lines.push_back(BigPlayLine(entry));
  return listed;
}

Listed LatestPlays(const CatchUpReading& reading) {
  Listed listed{{}, 0};
  for (const std::string& play : reading.latestPlays)
    listed.lines.push_back("  " + FirstLine(play));
  return listed;
}

}  // namespace

void DrawCatchUpScreen(ScreenSize size, const ScoreboardState& heading,
                       const CatchUpReading& reading, const Status& status) {
  if (!ScreenFits(size)) {
    DrawTooSmallScreen(size);
    return;
  }
  Canvas canvas(size);
  PutHeading(canvas, heading, status);
  const Listed bigPlays = BigPlays(reading);
  const Listed latest = LatestPlays(reading);
  const int hintRow = canvas.Rows() - 1;
  const int listRows = hintRow - (screen::kStatusRow + 1) - kSectionRows;
  const int latestRows =
      std::min(WantedRows(latest), std::max(kLeastLatestRows, listRows - WantedRows(bigPlays)));
  const unsigned char normal = colours::kNormal;
  int row = screen::kStatusRow + 2;
  canvas.Put(0, row++, "Scoring and turnovers", normal);
  row = PutList(canvas, row, bigPlays, listRows - latestRows) + 1;
  canvas.Put(0, row++, "Latest plays", normal);
  PutList(canvas, row, latest, latestRows);
  canvas.Put(0, hintRow, kCatchUpHint, normal);
  canvas.PlaceCursor(canvas.Columns() - 1, canvas.Rows() - 1);
  DrawCanvas(canvas);
}

void DrawCatchUpStatusRow(ScreenSize size, const ScoreboardState& heading, const Status& status) {
  if (!ScreenFits(size)) return;
  Canvas canvas(size);
  PutHeading(canvas, heading, status);
  canvas.PlaceCursor(canvas.Columns() - 1, canvas.Rows() - 1);
  DrawCanvasRows(canvas, screen::kStatusRow, screen::kStatusRow);
}
