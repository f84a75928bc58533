// What must be written to turn a screen that shows one canvas into another of the same
// size: the pieces of rows whose cells differ.
//
// Rules:
// - A piece lies in one row, in one attribute, and starts and ends on whole characters (a
//   two-column character is written whole or not at all).
// - Two pieces of a row and an attribute a few cells apart are one piece, when the cells
//   between them are in the same attribute: writing those cells again costs fewer bytes
//   than moving the cursor over them.
// - A row that ends in blanks of the normal colours where the screen showed something else
//   ends in an erasing piece: the terminal erases to the row's end.
// - The pieces come grouped by attribute (in the order the attributes first change), and
//   within an attribute row by row, left to right: colours change once per attribute, and
//   the cursor moves by short steps.
#pragma once

#include <vector>

#include "display/canvas.h"

struct FramePiece {
  int row;
  int column;  // the first cell
  int end;     // one past the last cell
  unsigned char attribute;
  bool erase;  // blanks from `column` to the row's end: erased, not written
};

// The pieces that turn `before` into `after` on the rows firstRow to lastRow. Both have
// the same size.
std::vector<FramePiece> ChangedPieces(const Canvas& before, const Canvas& after, int firstRow,
                                      int lastRow);
