// The rows below the field on "Find a game".
#include "display/game_choice_screen.h"

#include <algorithm>

#include "display/banner.h"
#include "display/canvas.h"
#include "display/colour_roles.h"
#include "display/screen_geometry.h"
#include "display/too_small_screen.h"
#include "platform/console.h"

namespace {

// How the rows above the prompt are shared between the messages and the list.
struct Shares {
  int messageRows;
  int listRows;
};

Shares ShareRows(int rowsAbovePrompt, int messages, int games) {
  const int leastForMessages = std::min(messages, 1);
  const int messageRows = std::min(messages, std::max(leastForMessages, rowsAbovePrompt - games));
  return {messageRows, std::max(0, rowsAbovePrompt - messageRows)};
}

// The messages, the list and the prompt with the typed text, from row 20 on; the cursor
// after the typed text.
void PutRowsBelowField(Canvas& canvas, const MessageArea& messages,
                       const std::vector<GameLine>& games, const std::string& typed) {
  const int rowsAbovePrompt = canvas.Rows() - screen::kRowBelowField - 1;
  const Shares shares = ShareRows(rowsAbovePrompt, static_cast<int>(messages.Lines().size()),
                                  static_cast<int>(games.size()));
  int row = messages.Put(canvas, screen::kRowBelowField, shares.messageRows);
  for (const std::string& line : GameListLines(games, shares.listRows)) {
    canvas.Put(0, row++, line, colours::kNormal, canvas.Columns() - 1);
  }
  const unsigned char normal = colours::kNormal;
  const int end = canvas.Put(canvas.Put(0, row, kGameNumberPrompt, normal), row, typed, normal);
  canvas.PlaceCursor(end, row);
}

}  // namespace

void DrawGameChoiceScreen(ScreenSize size, const MessageArea& messages,
                          const std::vector<GameLine>& games, const std::string& typed) {
  if (!ScreenFits(size)) {
    DrawTooSmallScreen(size);
    return;
  }
  Canvas canvas(size);
  PutBanner(canvas, screen::kMidfieldSpot);
  PutRowsBelowField(canvas, messages, games, typed);
  DrawCanvas(canvas);
}

void DrawGameChoiceRows(ScreenSize size, const MessageArea& messages,
                        const std::vector<GameLine>& games, const std::string& typed) {
  if (!ScreenFits(size)) return;
  Canvas canvas(size);
  PutRowsBelowField(canvas, messages, games, typed);
  DrawCanvasRows(canvas, screen::kRowBelowField, canvas.Rows() - 1);
}
