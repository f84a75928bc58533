// A screen composed in memory before it is written: a grid of character cells, each with
// the text attribute it is drawn in, for one terminal size.
//
// Rules:
// - Texts are UTF-8; a cell holds one shown character (display/cell_text.h): controls and
//   characters of no width never enter a cell, each byte that is not valid UTF-8 is a "?",
//   so nothing that a log or a server sends can move the cursor or change colours. A
//   character two columns wide takes two cells, the second of them a tail; it is never put
//   where only one column is left, and a character put over half of one blanks the other
//   half.
// - A text is clipped at the end of its row: it never wraps. The last cell of the last row
//   is never written, because a terminal scrolls when it is; so a canvas is always drawn
//   without scrolling, and at most one screen's worth of cells is written.
// - A cell that nothing was put in is a blank in the normal colours.
// - A canvas holds at most kMaxColumns x kMaxRows cells; a larger terminal's further cells
//   stay blank.
// - Drawing compares the canvas with the one drawn before (the frame held in memory) and
//   writes only the cells that differ; everything is drawn on a cleared screen when there
//   is no such frame, the size changed, or the screen may show something else since
//   (platform::ScreenEpoch: cleared, paused, resized, continued after a stop, Ctrl-L).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "display/cell_text.h"
#include "display/screen_size.h"

class Canvas {
 public:
  static constexpr int kMaxColumns = 1000;
  static constexpr int kMaxRows = 500;
  // The character of the second cell of a two-column character.
  static constexpr char32_t kWideTail = 0xFFFFFFFF;

  struct Cell {
    char32_t character;
    unsigned char attribute;
    friend bool operator==(const Cell&, const Cell&) = default;
  };

  explicit Canvas(ScreenSize size);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

  // Puts the text's shown characters from (column, row) on in the attribute, as far as the
  // row has room and at most `width` cells. Returns the column after the last cell that
  // the text took.
  int Put(int column, int row, std::string_view text, unsigned char attribute,
          int width = kMaxColumns);

  // How many cells a text put at (column, row) can take: the rest of the row, one less on
  // the last row.
  int Room(int column, int row) const;

  const Cell& CellAt(int column, int row) const;
  // The cell's character as UTF-8: "" for the tail of a two-column character, a blank
  // outside the canvas.
  std::string TextAt(int column, int row) const;
  unsigned char AttributeAt(int column, int row) const;
  // The row's characters as UTF-8, every cell.
  std::string RowText(int row) const;

  // Takes the cells of a row from a canvas of the same size.
  void CopyRow(const Canvas& from, int row);

  // Where the cursor is left when the canvas has been drawn (column 0, row 0 unless set).
  void PlaceCursor(int column, int row);
  int CursorColumn() const { return cursorColumn_; }
  int CursorRow() const { return cursorRow_; }

 private:
  bool Inside(int column, int row) const;
  Cell& Mutable(int column, int row);
  // Puts one character from (column, row) on; it fits there.
  void Place(int column, int row, const Glyph& glyph, unsigned char attribute);

  int columns_;
  int rows_;
  std::vector<Cell> cells_;
  int cursorColumn_ = 0;
  int cursorRow_ = 0;
};

// The shown characters of a text, as UTF-8, as many as fit `width` columns: what a cell
// row shows of it.
std::string Printable(std::string_view text, int width = Canvas::kMaxColumns);

// Draws the whole canvas as the screen: only the cells that differ from the frame drawn
// before, or everything on a cleared screen (see the rules above). Then the cursor is at
// the canvas's cursor and the normal colours are in effect.
void DrawCanvas(const Canvas& canvas);

// Draws the rows firstRow to lastRow of the canvas over what the screen shows there, so
// those rows show nothing else afterwards: every cell but the last of each row, that one
// too when the canvas holds something in it, written even where it matches the frame held
// (a message given again is written again); the frame held takes the rows. Ends like
// DrawCanvas.
void DrawCanvasRows(const Canvas& canvas, int firstRow, int lastRow);

// Drops the frame held: the next drawing draws everything on a cleared screen.
void ForgetDrawnFrame();
