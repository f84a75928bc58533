// Comparing two canvases cell by cell into the pieces to write.
#include "display/frame_diff.h"

#include <algorithm>

#include "platform/console.h"

namespace {

// Unchanged cells of the same attribute between two changed ones that are written again
// rather than moved over (a cursor move costs 3 to 8 bytes).
constexpr int kJoinGap = 3;
// Blanks at a row's end that are erased rather than written (erasing costs 3 bytes).
constexpr int kLeastErased = 4;

bool IsTail(const Canvas& canvas, int column, int row) {
  return canvas.CellAt(column, row).character == Canvas::kWideTail;
}

bool IsNormalBlank(const Canvas::Cell& cell) {
  return cell.character == U' ' && cell.attribute == platform::kAttributeNormal;
}

// Which cells of the row differ, widened to whole characters of the new canvas.
std::vector<bool> ChangedCells(const Canvas& before, const Canvas& after, int row) {
  const int columns = after.Columns();
  std::vector<bool> changed(static_cast<std::size_t>(columns), false);
  for (int column = 0; column < columns; ++column) {
    if (before.CellAt(column, row) == after.CellAt(column, row)) continue;
    changed[static_cast<std::size_t>(column)] = true;
    if (IsTail(after, column, row) && column > 0) changed[static_cast<std::size_t>(column - 1)] = true;
    if (column + 1 < columns && IsTail(after, column + 1, row)) {
      changed[static_cast<std::size_t>(column + 1)] = true;
    }
  }
  return changed;
}

// Where the row's closing run of normal blanks begins (Columns() when it has none).
int StartOfBlankEnd(const Canvas& canvas, int row) {
  int start = canvas.Columns();
  while (start > 0 && IsNormalBlank(canvas.CellAt(start - 1, row))) --start;
  return start;
}

// The pieces of one row in the order of their columns.
void RowPieces(const Canvas& before, const Canvas& after, int row, std::vector<FramePiece>& out) {
  const std::vector<bool> changed = ChangedCells(before, after, row);
  const int columns = after.Columns();
  int stop = columns;  // cells from here on are erased
  const int blankEnd = StartOfBlankEnd(after, row);
  if (columns - blankEnd >= kLeastErased &&
      std::find(changed.begin() + blankEnd, changed.end(), true) != changed.end()) {
    stop = blankEnd;
  }
  for (int column = 0; column < stop;) {
    if (!changed[static_cast<std::size_t>(column)]) {
      ++column;
      continue;
    }
    const unsigned char attribute = after.AttributeAt(column, row);
    int end = column;
    while (end < stop && after.AttributeAt(end, row) == attribute) {
      if (changed[static_cast<std::size_t>(end)]) {
        ++end;
        continue;
      }
      // An unchanged stretch: taken along when it is short and another change follows.
      int next = end;
      while (next < stop && next - end <= kJoinGap && !changed[static_cast<std::size_t>(next)] &&
             after.AttributeAt(next, row) == attribute) {
        ++next;
      }
      if (next < stop && next - end <= kJoinGap && changed[static_cast<std::size_t>(next)] &&
          after.AttributeAt(next, row) == attribute) {
        end = next;
      } else {
        break;
      }
    }
    out.push_back(FramePiece{row, column, end, attribute, false});
    column = end;
  }
  if (stop < columns) {
    out.push_back(FramePiece{row, stop, columns, platform::kAttributeNormal, true});
  }
}

}  // namespace

std::vector<FramePiece> ChangedPieces(const Canvas& before, const Canvas& after, int firstRow,
                                      int lastRow) {
  std::vector<FramePiece> pieces;
  const int last = std::min(lastRow, after.Rows() - 1);
  for (int row = std::max(firstRow, 0); row <= last; ++row) RowPieces(before, after, row, pieces);
  // Grouped by attribute, in the order the attributes first come; stable within a group.
  std::vector<unsigned char> order;
  for (const FramePiece& piece : pieces) {
    if (std::find(order.begin(), order.end(), piece.attribute) == order.end()) {
      order.push_back(piece.attribute);
    }
  }
  const auto rank = [&](unsigned char attribute) {
    return std::find(order.begin(), order.end(), attribute) - order.begin();
  };
  std::stable_sort(pieces.begin(), pieces.end(), [&](const FramePiece& a, const FramePiece& b) {
    return rank(a.attribute) < rank(b.attribute);
  });
  return pieces;
}
