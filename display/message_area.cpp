// The message lines below the field.
#include "display/message_area.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "display/banner.h"
#include "display/canvas.h"
#include "display/colour_roles.h"
#include "display/screen_geometry.h"
#include "display/too_small_screen.h"
#include "platform/console.h"

namespace {

// The rows of the area on a terminal of the given height.
int AreaRows(int rows) { return std::max(0, rows - screen::kRowBelowField); }

// The cursor at the start of the row after the messages, or in the corner.
void PlaceCursorAfter(Canvas& canvas, int nextRow) {
  // A full area leaves no free row: 6 lines on 24 rows show the last four on rows 20 to 23, and
  // Put returns 24.
  if (nextRow < canvas.Rows()) {
    canvas.PlaceCursor(0, nextRow);
  } else {
    canvas.PlaceCursor(canvas.Columns() - 1, canvas.Rows() - 1);
  }
}

}  // namespace

void MessageArea::Add(const std::string& line) {
  lines_.push_back(Printable(line));
  while (lines_.size() > static_cast<std::size_t>(Canvas::kMaxRows)) lines_.pop_front();
}

int MessageArea::Put(Canvas& canvas, int firstRow, int rowCount) const {
  // Bounded both ways, so that the iterator below starts inside the deque: a negative row count
  // shows nothing.
  const std::size_t shown =
      std::min(lines_.size(), static_cast<std::size_t>(std::max(rowCount, 0)));
  int row = firstRow;
  for (auto line = lines_.end() - static_cast<std::ptrdiff_t>(shown); line != lines_.end();
       ++line) {
    // The last column stays free, so a cursor in the bottom-right corner covers no text.
    canvas.Put(0, row, *line, colours::kNormal, canvas.Columns() - 1);
    ++row;
  }
  return row;
}

void ShowMessage(MessageArea& area, ScreenSize size, const std::string& line) {
  // Added before the size check, so that a line coming while the terminal is too small shows at a
  // later drawing.
  area.Add(line);
  if (!ScreenFits(size)) return;
  Canvas canvas(size);
  PlaceCursorAfter(canvas, area.Put(canvas, screen::kRowBelowField, AreaRows(canvas.Rows())));
  // This canvas holds no field, so only the rows from the messages down are drawn; the whole of it
  // would wipe the field.
  DrawCanvasRows(canvas, screen::kRowBelowField, canvas.Rows() - 1);
}

std::function<void(const std::string&)> MessageSink(MessageArea& area,
                                                    std::function<ScreenSize()> size) {
  // The size is asked anew for each line, so a resize between two messages is followed.
  return
      [&area, size = std::move(size)](const std::string& line) { ShowMessage(area, size(), line); };
}

void DrawMessageScreen(ScreenSize size, const MessageArea& area) {
  if (!ScreenFits(size)) {
    DrawTooSmallScreen(size);
    return;
  }
  Canvas canvas(size);
  PutBanner(canvas, screen::kMidfieldSpot);
  PlaceCursorAfter(canvas, area.Put(canvas, screen::kRowBelowField, AreaRows(canvas.Rows())));
  DrawCanvas(canvas);
}
