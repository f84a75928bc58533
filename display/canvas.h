// A screen composed in memory before it is written: a grid of character cells, each with
// the text attribute it is drawn in, for one terminal size.
//
// Rules:
// - Only printable ASCII (0x20 to 0x7E) enters a cell; every other byte of a text is
//   dropped, so nothing that a log or a server sends can move the cursor or change colours.
// - A text is clipped at the end of its row: it never wraps. The last cell of the last row
//   is never written, because a terminal scrolls when it is; so a canvas is always drawn
//   without scrolling, and at most one screen's worth of cells is written.
// - A cell that nothing was put in is a blank in the normal colours.
// - A canvas holds at most kMaxColumns x kMaxRows cells; a larger terminal's further cells
//   stay blank.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "display/screen_size.h"

class Canvas {
 public:
  static constexpr int kMaxColumns = 1000;
  static constexpr int kMaxRows = 500;

  explicit Canvas(ScreenSize size);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

  // Puts the text's printable bytes from (column, row) on in the attribute, as far as the
  // row has room and at most `width` cells. Returns the column after the last cell that
  // the text took.
  int Put(int column, int row, std::string_view text, unsigned char attribute,
          int width = kMaxColumns);

  // How many cells a text put at (column, row) can take: the rest of the row, one less on
  // the last row.
  int Room(int column, int row) const;

  char At(int column, int row) const;
  unsigned char AttributeAt(int column, int row) const;

  // Where the cursor is left when the canvas has been drawn (column 0, row 0 unless set).
  void PlaceCursor(int column, int row);
  int CursorColumn() const { return cursorColumn_; }
  int CursorRow() const { return cursorRow_; }

 private:
  struct Cell {
    char character;
    unsigned char attribute;
  };

  bool Inside(int column, int row) const;
  const Cell& CellAt(int column, int row) const;

  int columns_;
  int rows_;
  std::vector<Cell> cells_;
  int cursorColumn_ = 0;
  int cursorRow_ = 0;
};

// The printable bytes of a text, at most `width` of them: what a cell row shows of it.
std::string Printable(std::string_view text, int width = Canvas::kMaxColumns);

// Clears the screen and draws the whole canvas; then the cursor is at the canvas's cursor
// and the normal colours are in effect.
void DrawCanvas(const Canvas& canvas);

// Draws the rows firstRow to lastRow of the canvas over what the screen shows there, every
// cell but the last of each row (that one too when the canvas holds something in it), so
// those rows show nothing else afterwards. Ends like DrawCanvas.
void DrawCanvasRows(const Canvas& canvas, int firstRow, int lastRow);
