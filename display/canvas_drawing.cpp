// Drawing a canvas: the whole of it on a cleared screen, row by row, or only the cells that
// differ from the frame drawn before it, held in memory.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

#include "display/canvas.h"
#include "display/cell_text.h"
#include "display/frame_diff.h"
#include "platform/console.h"

namespace {

// The frame on the screen, as the program drew it, and the screen epoch it was drawn in.
struct DrawnFrame {
  std::optional<Canvas> canvas;
  unsigned epoch = 0;
};

DrawnFrame& TheDrawnFrame() {
  static DrawnFrame frame;
  return frame;
}

bool IsBlank(const Canvas::Cell& cell) {
  return cell.character == U' ' && cell.attribute == platform::kAttributeNormal;
}

// The bytes of one cell: its character as UTF-8, or "?" where the terminal takes no UTF-8;
// nothing for a tail, whose character's bytes are written with its first cell (a "? " in
// two columns where the terminal takes no UTF-8).
std::string CellBytes(const Canvas& canvas, int column, int row, bool utf8) {
  const char32_t character = canvas.CellAt(column, row).character;
  if (character == Canvas::kWideTail) return utf8 ? "" : " ";
  if (character < 0x80 || utf8) return Utf8(character);
  return "?";
}

// Writes cells of one row from `column` to `end` in their attributes; `attribute` is the
// one in effect, and is updated.
void WriteCells(const Canvas& canvas, int row, int column, int end, int& attribute, bool utf8) {
  std::string run;
  for (int at = column; at < end; ++at) {
    const unsigned char wanted = canvas.AttributeAt(at, row);
    if (wanted != attribute) {
      std::cout << run;
      run.clear();
      platform::SetTextAttribute(wanted);
      attribute = wanted;
    }
    run += CellBytes(canvas, at, row, utf8);
  }
  std::cout << run;
}

// One past the last cell of the row that is not a blank in the normal colours.
int EndOfContent(const Canvas& canvas, int row) {
  int end = canvas.Columns();
  while (end > 0 && IsBlank(canvas.CellAt(end - 1, row))) --end;
  return end;
}

// The cursor at the canvas's cursor, the normal colours, everything out.
void Finish(const Canvas& canvas, int attribute) {
  if (attribute != platform::kAttributeNormal) {
    platform::SetTextAttribute(platform::kAttributeNormal);
  }
  platform::SetCursorPosition(canvas.CursorColumn(), canvas.CursorRow());
  std::cout.flush();
}

// Writes rows whole from column 0 up to `end` (each row its own). Each row but the
// screen's last ends with a line end unless its last cell was written, so that the rows
// stay apart where the output is plain text (standard output not a terminal); on a
// terminal the line end leads to the next row, which is always on the screen, and the next
// row is placed anyway.
template <typename EndOfRow>
void WriteRows(const Canvas& canvas, int firstRow, int lastRow, EndOfRow endOf) {
  const bool utf8 = platform::TerminalShowsUtf8();
  int attribute = -1;  // none set yet
  for (int row = firstRow; row <= lastRow; ++row) {
    const int end = endOf(row);
    if (end > 0) {
      platform::SetCursorPosition(0, row);
      WriteCells(canvas, row, 0, end, attribute, utf8);
    }
    if (row < canvas.Rows() - 1 && end < canvas.Columns()) std::cout << '\n';
  }
  Finish(canvas, attribute);
}

void DrawWhole(const Canvas& canvas) {
  // Clearing blanks the screen in the colours in effect.
  platform::SetTextAttribute(platform::kAttributeNormal);
  platform::ClearScreen();
  WriteRows(canvas, 0, canvas.Rows() - 1, [&](int row) { return EndOfContent(canvas, row); });
}

// Writes the pieces; the cursor moves by short steps from where the last piece left it.
void WritePieces(const Canvas& canvas, const std::vector<FramePiece>& pieces) {
  const bool utf8 = platform::TerminalShowsUtf8();
  int attribute = -1;
  bool placed = false;  // the cursor's position is known
  int column = 0, row = 0;
  for (const FramePiece& piece : pieces) {
    if (piece.attribute != attribute) {
      platform::SetTextAttribute(piece.attribute);
      attribute = piece.attribute;
    }
    if (placed) {
      platform::MoveCursor(column, row, piece.column, piece.row);
    } else {
      platform::SetCursorPosition(piece.column, piece.row);
    }
    row = piece.row;
    if (piece.erase) {
      platform::EraseToEndOfRow();
      column = piece.column;
      placed = true;
      continue;
    }
    WriteCells(canvas, piece.row, piece.column, piece.end, attribute, utf8);
    column = piece.end;
    // After the last column the cursor waits to wrap: only an absolute move is sure.
    placed = piece.end < canvas.Columns();
  }
  if (pieces.empty()) {
    std::cout.flush();
    return;
  }
  Finish(canvas, attribute);
}

// The frame held, when it shows the screen as it is and has the canvas's size.
const Canvas* FrameToCompare(const Canvas& canvas) {
  DrawnFrame& frame = TheDrawnFrame();
  if (!frame.canvas || frame.epoch != platform::ScreenEpoch() || !platform::CursorCanBePlaced() ||
      frame.canvas->Columns() != canvas.Columns() || frame.canvas->Rows() != canvas.Rows()) {
    return nullptr;
  }
  return &*frame.canvas;
}

}  // namespace

void DrawCanvas(const Canvas& canvas) {
  const Canvas* before = FrameToCompare(canvas);
  if (before != nullptr) {
    WritePieces(canvas, ChangedPieces(*before, canvas, 0, canvas.Rows() - 1));
  } else {
    DrawWhole(canvas);
  }
  DrawnFrame& frame = TheDrawnFrame();
  frame.canvas = canvas;
  frame.epoch = platform::ScreenEpoch();
}

void DrawCanvasRows(const Canvas& canvas, int firstRow, int lastRow) {
  const int first = std::max(firstRow, 0);
  const int last = std::min(lastRow, canvas.Rows() - 1);
  const bool held = FrameToCompare(canvas) != nullptr;
  // The rows are written whole, as asked, even where they match the frame held: a
  // message given again is written again.
  WriteRows(canvas, first, last, [&](int row) {
    return EndOfContent(canvas, row) == canvas.Columns() ? canvas.Columns()
                                                           : canvas.Columns() - 1;
  });
  if (!held) {
    // The other rows are not known to match any frame.
    ForgetDrawnFrame();
    return;
  }
  DrawnFrame& frame = TheDrawnFrame();
  for (int row = first; row <= last; ++row) frame.canvas->CopyRow(canvas, row);
  frame.canvas->PlaceCursor(canvas.CursorColumn(), canvas.CursorRow());
  frame.epoch = platform::ScreenEpoch();
}

void ForgetDrawnFrame() { TheDrawnFrame().canvas.reset(); }
