// The lines of the list of games.
#include "display/game_list.h"

#include <algorithm>

#include "display/age_text.h"
#include "display/canvas.h"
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

// Fills the line with blanks up to the column (at least one blank after what it holds).
void PadTo(std::string& line, std::size_t column) {
  line.resize(std::max(column, line.empty() ? 0 : line.size() + 1), ' ');
}

}  // namespace

std::string GameLineText(const GameLine& game) {
  std::string line = "#" + std::to_string(game.number);
  if (game.known) {
    PadTo(line, kScoreColumn);
    line += Printable(Trimmed(Printable(game.score)), kScoreWidth);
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
