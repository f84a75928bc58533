// Composing a screen in memory, cell by cell.
#include "display/canvas.h"

#include <algorithm>

#include "display/cell_text.h"
#include "platform/console.h"

namespace {

// Holds a screen as one array of cells, row after row, with bounded ways to write and read it. Put
// splits a text into glyphs, works out the limit with Room and hands those that fit to Place,
// which keeps two-column characters whole. Reads go through CellAt, which answers a position
// outside the grid with this shared blank; Mutable and Place check nothing and rely on their
// callers.
constexpr Canvas::Cell kBlank{U' ', platform::kAttributeNormal};

}  // namespace

// The cell count uses the clamped members, so columns_ and rows_ must stay declared before cells_.
// A negative size gives an empty grid.
Canvas::Canvas(ScreenSize size)
    : columns_(std::clamp(size.columns, 0, kMaxColumns)),
      rows_(std::clamp(size.rows, 0, kMaxRows)),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), kBlank) {}

bool Canvas::Inside(int column, int row) const {
  return column >= 0 && column < columns_ && row >= 0 && row < rows_;
}

const Canvas::Cell& Canvas::CellAt(int column, int row) const {
  if (!Inside(column, row)) return kBlank;
  return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                static_cast<std::size_t>(column)];
}

Canvas::Cell& Canvas::Mutable(int column, int row) {
  return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                static_cast<std::size_t>(column)];
}

// Both neighbours are checked before the new cells are written. With a wide character in columns 4
// and 5, a narrow one put at 5 blanks 4, and one put at 4 blanks 5.
void Canvas::Place(int column, int row, const Glyph& glyph, unsigned char attribute) {
  // A two-column character cut in half by the new one leaves a blank in its other half.
  if (Mutable(column, row).character == kWideTail && column > 0) {
    Mutable(column - 1, row).character = U' ';
  }
  const int last = column + glyph.columns - 1;
  if (last + 1 < columns_ && Mutable(last + 1, row).character == kWideTail) {
    Mutable(last + 1, row).character = U' ';
  }
  Mutable(column, row) = Cell{glyph.code, attribute};
  if (glyph.columns == 2) Mutable(column + 1, row) = Cell{kWideTail, attribute};
}

int Canvas::Room(int column, int row) const {
  if (row < 0 || row >= rows_) return 0;
  // On an 80x24 canvas, column 70 has room for 10 cells, but for 9 on row 23.
  const int end = row == rows_ - 1 ? columns_ - 1 : columns_;
  return std::max(0, end - std::max(column, 0));
}

int Canvas::Put(int column, int row, std::string_view text, unsigned char attribute, int width) {
  if (row < 0 || row >= rows_ || column >= columns_) return column;
  // Counted in long long: a column far off the screen must not overflow.
  const long long end = std::min<long long>(std::max(column, 0) + Room(column, row),
                                            static_cast<long long>(column) + std::max(width, 0));
  long long at = column;
  for (const Glyph& glyph : Glyphs(text)) {
    // Stops at the first glyph that does not fit, so no narrower one after it slips into the gap.
    if (at + glyph.columns > end) break;
    // Glyphs left of column 0 are counted but not placed: "ABCDE" put at -3 shows D and E and
    // returns 2.
    if (at >= 0) Place(static_cast<int>(at), row, glyph, attribute);
    at += glyph.columns;
  }
  return static_cast<int>(at);
}

std::string Canvas::TextAt(int column, int row) const {
  const char32_t character = CellAt(column, row).character;
  // The tail marker is not a Unicode character, so it must not reach Utf8.
  return character == kWideTail ? std::string() : Utf8(character);
}

unsigned char Canvas::AttributeAt(int column, int row) const {
  return CellAt(column, row).attribute;
}

std::string Canvas::RowText(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column) text += TextAt(column, row);
  return text;
}

void Canvas::CopyRow(const Canvas& from, int row) {
  if (row < 0 || row >= rows_ || from.columns_ != columns_ || from.rows_ != rows_) return;
  const auto first = static_cast<std::ptrdiff_t>(row) * columns_;
  std::copy(from.cells_.begin() + first, from.cells_.begin() + first + columns_,
            cells_.begin() + first);
}

void Canvas::PlaceCursor(int column, int row) {
  // The inner max keeps the upper bound at 0 for an empty canvas; std::clamp is undefined when it
  // lies below the lower one.
  cursorColumn_ = std::clamp(column, 0, std::max(columns_ - 1, 0));
  cursorRow_ = std::clamp(row, 0, std::max(rows_ - 1, 0));
}

std::string Printable(std::string_view text, int width) { return ShownText(text, width); }
