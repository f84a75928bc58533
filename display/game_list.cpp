// The lines of the list of games.
#include "display/game_list.h"

#include <algorithm>

#include "display/age_text.h"
#include "display/canvas.h"
#include "display/cell_text.h"
#include "display/quarter_text.h"

namespace {

// Where each field starts, and the widest the score and the clock may be.
constexpr std::size_t kScoreColumn = 6;
constexpr std::size_t kScoreWidth = 36;
constexpr std::size_t kQuarterColumn = kScoreColumn + kScoreWidth + 2;
constexpr std::size_t kClockWidth = 5;
constexpr std::size_t kClockEnd = kQuarterColumn + 3 + kClockWidth;
constexpr std::size_t kAgeColumn = kClockEnd + 2;
constexpr std::size_t kLineWidth = 79;

// The text without blanks at either end.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "Name 14" split into the name and the points; false when the side is of no such form.
bool SplitSide(const std::string& side, std::string& name, std::string& points) {
  const std::size_t space = side.rfind(' ');
  if (space == std::string::npos || space == 0 || space + 1 == side.size()) return false;
  points = side.substr(space + 1);
  if (points.find_first_not_of("0123456789") != std::string::npos) return false;
  name = side.substr(0, space);
  return true;
}

// The score fitted to `width` columns. A score of the form "Hawks 14, Pioneers 7." keeps
// both teams' points: the names are shortened (with "...") to share what is left. Any
// other text too long is shortened at its end.
std::string ScoreField(const std::string& score, int width) {
  const std::string shown = Trimmed(Printable(score));
  if (ColumnsOf(shown) <= width) return shown;
  const std::string stop = !shown.empty() && shown.back() == '.' ? "." : "";
  const std::string body = shown.substr(0, shown.size() - stop.size());
  const std::size_t comma = body.rfind(", ");
  std::string home, homePoints, away, awayPoints;
  if (comma == std::string::npos || !SplitSide(body.substr(0, comma), home, homePoints) ||
      !SplitSide(body.substr(comma + 2), away, awayPoints)) {
    return Shortened(shown, width);
  }
  const int fixed = static_cast<int>(homePoints.size() + awayPoints.size() + stop.size()) + 4;
  const int names = width - fixed;
  if (names < 8) return Shortened(shown, width);
  const int homeRoom = std::min(ColumnsOf(home), std::max(names - ColumnsOf(away), names / 2));
  const std::string homeShown = Shortened(home, homeRoom);
  const std::string awayShown = Shortened(away, names - ColumnsOf(homeShown));
  return homeShown + " " + homePoints + ", " + awayShown + " " + awayPoints + stop;
}

// Fills the line with blanks up to the column (at least one blank after what it holds).
void PadTo(std::string& line, std::size_t column) {
  line.resize(std::max(column, line.empty() ? 0 : line.size() + 1), ' ');
}

}  // namespace

std::string GameLineText(const GameLine& game) {
  std::string line = "#" + std::to_string(game.number);
  if (game.known) {
    PadTo(line, kScoreColumn);
    line += ScoreField(game.score, static_cast<int>(kScoreWidth));
    PadTo(line, kQuarterColumn);
    line += QuarterField(game.quarter);
    const std::string clock = Printable(Trimmed(Printable(game.clock)), kClockWidth);
    PadTo(line, kClockEnd - clock.size());
    line += clock;
  }
  if (game.known && game.final) {
    PadTo(line, kAgeColumn);
    line += "final";
  } else if (game.ageSeconds >= 0) {
    PadTo(line, kAgeColumn);
    line += ChangeText(game.ageSeconds);
  }
  if (line.size() > kLineWidth) line.resize(kLineWidth);
  return line;
}

std::vector<std::string> GameListLines(const std::vector<GameLine>& games, int rows) {
  std::vector<GameLine> sorted = games;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const GameLine& a, const GameLine& b) { return a.number < b.number; });
  std::vector<std::string> lines;
  if (rows <= 0) return lines;
  const std::size_t room = static_cast<std::size_t>(rows);
  const std::size_t shown = sorted.size() <= room ? sorted.size() : room - 1;
  for (std::size_t i = 0; i < shown; ++i) lines.push_back(GameLineText(sorted[i]));
  if (shown < sorted.size())
    lines.push_back("and " + std::to_string(sorted.size() - shown) + " more");
  return lines;
}
