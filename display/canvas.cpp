// Composing a screen in memory and writing it row by row: the cursor placed at the start
// of each row, the colours changed only where they change, and no line end that could
// scroll.
#include "display/canvas.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "pbp/byte_filter.h"
#include "platform/console.h"

namespace {

bool IsPrintable(char c) { return pbp::IsPrintable(static_cast<unsigned char>(c)); }

bool IsBlank(char character, unsigned char attribute) {
  return character == ' ' && attribute == platform::kAttributeNormal;
}

// Writes the canvas row by row. Each row but the screen's last ends with a line end unless
// its last cell was written, so that the rows stay apart where the output is plain text
// (standard output not a terminal); on a terminal the line end leads to the next row,
// which is always on the screen, and the next row is placed anyway.
class RowWriter {
 public:
  explicit RowWriter(const Canvas& canvas) : canvas_(canvas) {}

  // Writes the row's cells from column 0 up to (not including) `end`.
  void Write(int row, int end) {
    if (end > 0) {
      platform::SetCursorPosition(0, row);
      WriteCells(row, end);
    }
    if (row < canvas_.Rows() - 1 && end < canvas_.Columns()) std::cout << '\n';
  }

  void Finish() {
    if (attribute_ != platform::kAttributeNormal) {
      platform::SetTextAttribute(platform::kAttributeNormal);
    }
    platform::SetCursorPosition(canvas_.CursorColumn(), canvas_.CursorRow());
    std::cout.flush();
  }

 private:
  void WriteCells(int row, int end) {
    std::string run;
    for (int column = 0; column < end; ++column) {
      const unsigned char attribute = canvas_.AttributeAt(column, row);
      if (attribute != attribute_) {
        std::cout << run;
        run.clear();
        platform::SetTextAttribute(attribute);
        attribute_ = attribute;
      }
      run.push_back(canvas_.At(column, row));
    }
    std::cout << run;
  }

  const Canvas& canvas_;
  int attribute_ = -1;  // none set yet
};

// One past the last cell of the row that is not a blank in the normal colours.
int EndOfContent(const Canvas& canvas, int row) {
  int end = canvas.Columns();
  while (end > 0 && IsBlank(canvas.At(end - 1, row), canvas.AttributeAt(end - 1, row))) --end;
  return end;
}

}  // namespace

Canvas::Canvas(ScreenSize size)
    : columns_(std::clamp(size.columns, 0, kMaxColumns)),
      rows_(std::clamp(size.rows, 0, kMaxRows)),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_),
             Cell{' ', platform::kAttributeNormal}) {}

bool Canvas::Inside(int column, int row) const {
  return column >= 0 && column < columns_ && row >= 0 && row < rows_;
}

const Canvas::Cell& Canvas::CellAt(int column, int row) const {
  return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                static_cast<std::size_t>(column)];
}

int Canvas::Room(int column, int row) const {
  if (row < 0 || row >= rows_) return 0;
  const int end = row == rows_ - 1 ? columns_ - 1 : columns_;
  return std::max(0, end - std::max(column, 0));
}

int Canvas::Put(int column, int row, std::string_view text, unsigned char attribute, int width) {
  if (row < 0 || row >= rows_ || column >= columns_) return column;
  // Counted in long long: a column far off the screen must not overflow.
  const long long end = std::min<long long>(std::max(column, 0) + Room(column, row),
                                            static_cast<long long>(column) + std::max(width, 0));
  long long at = column;
  for (const char c : text) {
    if (at >= end) break;
    if (!IsPrintable(c)) continue;
    if (at >= 0) {
      cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
             static_cast<std::size_t>(at)] = Cell{c, attribute};
    }
    ++at;
  }
  return static_cast<int>(at);
}

char Canvas::At(int column, int row) const {
  return Inside(column, row) ? CellAt(column, row).character : ' ';
}

unsigned char Canvas::AttributeAt(int column, int row) const {
  return Inside(column, row) ? CellAt(column, row).attribute : platform::kAttributeNormal;
}

void Canvas::PlaceCursor(int column, int row) {
  cursorColumn_ = std::clamp(column, 0, std::max(columns_ - 1, 0));
  cursorRow_ = std::clamp(row, 0, std::max(rows_ - 1, 0));
}

std::string Printable(std::string_view text, int width) {
  std::string shown;
  for (const char c : text) {
    if (static_cast<int>(shown.size()) >= width) break;
    if (IsPrintable(c)) shown.push_back(c);
  }
  return shown;
}

void DrawCanvas(const Canvas& canvas) {
  // Clearing blanks the screen in the colours in effect.
  platform::SetTextAttribute(platform::kAttributeNormal);
  platform::ClearScreen();
  RowWriter writer(canvas);
  for (int row = 0; row < canvas.Rows(); ++row) writer.Write(row, EndOfContent(canvas, row));
  writer.Finish();
}

void DrawCanvasRows(const Canvas& canvas, int firstRow, int lastRow) {
  RowWriter writer(canvas);
  const int last = std::min(lastRow, canvas.Rows() - 1);
  for (int row = std::max(firstRow, 0); row <= last; ++row) {
    const bool lastCellUsed = EndOfContent(canvas, row) == canvas.Columns();
    writer.Write(row, lastCellUsed ? canvas.Columns() : canvas.Columns() - 1);
  }
  writer.Finish();
}
