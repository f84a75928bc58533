// The screen of "Find a game": heading, list, notice and prompt.
#include "display/game_choice_screen.h"

#include <algorithm>

#include "display/canvas.h"
#include "display/colour_roles.h"
#include "display/too_small_screen.h"

namespace {

// The heading takes at most this many rows; the latest lines when there are more.
constexpr int kMostHeadingRows = 3;

int HeadingRows(const GameChoiceView& view) {
  return std::min(static_cast<int>(view.heading.size()), kMostHeadingRows);
}

void PutHeading(Canvas& canvas, const GameChoiceView& view) {
  const int rows = HeadingRows(view);
  const std::size_t first = view.heading.size() - static_cast<std::size_t>(rows);
  for (int row = 0; row < rows; ++row) {
    canvas.Put(0, row, view.heading[first + static_cast<std::size_t>(row)], colours::kNormal);
  }
}

// The games from the first shown on, one a row; the highlighted one across the whole row.
void PutGames(Canvas& canvas, const GameChoiceView& view, int listRows) {
  const int firstRow = HeadingRows(view);
  const int count = static_cast<int>(view.games.size());
  for (int row = 0; row < listRows; ++row) {
    const int index = view.firstShown + row;
    if (index < 0 || index >= count) break;
    const bool lit = index == view.highlighted;
    const unsigned char attribute = lit ? colours::kHighlight : colours::kNormal;
    std::string text = GameLineText(view.games[static_cast<std::size_t>(index)]);
    if (lit) text.resize(static_cast<std::size_t>(canvas.Columns() - 1), ' ');
    canvas.Put(0, firstRow + row, text, attribute, canvas.Columns() - 1);
  }
}

void PutPrompt(Canvas& canvas, const GameChoiceView& view) {
  const int row = canvas.Rows() - 1;
  canvas.Put(0, row - 1, view.notice, colours::kNormal);
  const int start = canvas.Put(0, row, kGameNumberPrompt, colours::kNormal);
  canvas.Put(start, row, view.typed, colours::kNormal);
  const int column = start + static_cast<int>(std::min(view.cursor, view.typed.size()));
  canvas.PlaceCursor(std::min(column, canvas.Columns() - 1), row);
}

}  // namespace

int GameChoiceListRows(ScreenSize size, const GameChoiceView& view) {
  return std::max(0, size.rows - HeadingRows(view) - 2);
}

void DrawGameChoiceScreen(ScreenSize size, const GameChoiceView& view) {
  if (!ScreenFits(size)) {
    DrawTooSmallScreen(size);
    return;
  }
  Canvas canvas(size);
  PutHeading(canvas, view);
  PutGames(canvas, view, GameChoiceListRows(size, view));
  PutPrompt(canvas, view);
  DrawCanvas(canvas);
}
