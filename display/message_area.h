// The messages of the games counter and the loops ("Starting game. Please standby...",
// "There are 3 games in progress.", "Returning to server. Please standby..." and the like),
// shown below the field, rows 20 to the last: each new line on the next free row and, when
// the rows are full, the latest lines. Nothing scrolls: the area is drawn again, never
// pushed up by a line end.
//
// The lines are kept in a MessageArea that the loops hold, so that a screen with messages
// can be drawn again at any moment (after a resize, or a continue after Ctrl-Z). A line is
// kept as printable text of at most Canvas::kMaxColumns characters; the area keeps its
// latest Canvas::kMaxRows lines.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "display/screen_size.h"

class Canvas;

class MessageArea {
 public:
  void Add(const std::string& line);
  void Clear() { lines_.clear(); }
  const std::deque<std::string>& Lines() const { return lines_; }

  // Puts the latest lines that fit `rowCount` rows from `firstRow` on, each cut to its
  // row. Returns the row after the last line put.
  int Put(Canvas& canvas, int firstRow, int rowCount) const;

 private:
  std::deque<std::string> lines_;
};

// Adds the line to the area and draws the area over rows 20 to the last (a terminal too
// small for the screens keeps its message); the line is on the screen when it returns.
// The cursor waits at the start of the next free row, or in the bottom-right corner.
void ShowMessage(MessageArea& area, ScreenSize size, const std::string& line);

// What the games counter and the loops print their messages with: each line goes to
// ShowMessage with the terminal's size at that moment, as `size` gives it. The sink holds
// the area by reference: the area must outlive it.
std::function<void(const std::string&)> MessageSink(MessageArea& area,
                                                    std::function<ScreenSize()> size);

// Clears the screen and draws the frame with the ball at midfield and the area below it;
// the too-small message instead when the terminal is smaller than 80x22.
void DrawMessageScreen(ScreenSize size, const MessageArea& area);
