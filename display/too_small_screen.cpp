// The too-small message, word-wrapped to the terminal.
#include "display/too_small_screen.h"

#include <string_view>

#include "display/canvas.h"
#include "display/colour_roles.h"
#include "platform/console.h"

namespace {

// The next piece of the text that fits `room` cells: up to the last blank that fits, or
// the first `room` characters of a word longer than that.
std::string_view NextPiece(std::string_view rest, int room) {
  if (static_cast<int>(rest.size()) <= room) return rest;
  const std::size_t blank = rest.rfind(' ', static_cast<std::size_t>(room));
  if (blank == std::string_view::npos || blank == 0) return rest.substr(0, room);
  return rest.substr(0, blank);
}

}  // namespace

std::string TooSmallText(ScreenSize size) {
  return "Gridcaster needs a terminal of at least " + std::to_string(kSmallestScreen.columns) +
         "x" + std::to_string(kSmallestScreen.rows) + " (this one is " +
         std::to_string(size.columns) + "x" + std::to_string(size.rows) + ").";
}

void DrawTooSmallScreen(ScreenSize size) {
  Canvas canvas(size);
  const std::string text = TooSmallText(size);
  std::string_view rest = text;
  int row = 0;
  int end = 0;
  for (; row < canvas.Rows() && !rest.empty(); ++row) {
    const int room = canvas.Room(0, row);
    if (room <= 0) break;
    const std::string_view piece = NextPiece(rest, room);
    end = canvas.Put(0, row, piece, colours::kNormal);
    rest.remove_prefix(piece.size());
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
  canvas.PlaceCursor(end, row - 1);
  DrawCanvas(canvas);
}
