// What rows 0 to 19 of a screen with the frame should show, cell by cell with colours: the
// title row, the field and the ball marker, with texts put over them in white on green.
// Header-only; it reads screens through the terminal emulator of support/screen.h.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen.h"

namespace testsupport {

inline const std::string kYardRow =
    "              G   10   20   30   40   50   40   30   20   10    G              ";
inline const std::string kSideRow =
    "        ---------------------------------------------------------------        ";
inline const std::string kFieldRow =
    "        |     |    |    |    |    |    |    |    |    |    |    |     |        ";
inline const std::string kLeaveHint = "Press B to go back to the main menu.";

class ExpectedFrame {
 public:
  explicit ExpectedFrame(int markerColumn) : rows_(20), colours_(20) {
    rows_[0] = "Gridcaster v1.04" + std::string(63, ' ');
    for (int row = 1; row <= 19; ++row) rows_[row] = FieldRow(row);
    for (int row = 0; row <= 19; ++row) colours_[row].assign(79, kFrameColour);
    for (int row = 4; row <= 16; ++row) {
      rows_[row][markerColumn] = row == 4 || row == 16 ? '>' : '|';
      colours_[row][markerColumn] = kMarkerColour;
    }
  }

  void Put(int column, int row, const std::string& text) {
    rows_[row].replace(column, text.size(), text);
    for (std::size_t i = 0; i < text.size(); ++i) colours_[row][column + i] = kFrameColour;
  }

  // Rows 0 to 19, columns 0 to 78, and the normal blanks right of them.
  void ExpectOn(const Screen& screen) const {
    for (int row = 0; row <= 19; ++row) {
      EXPECT_EQ(screen.Text(0, row, 79), rows_[row]) << "row " << row;
      for (int c = 0; c < 79; ++c)
        EXPECT_EQ(screen.Colour(c, row), colours_[row][c]) << "column " << c << " row " << row;
      for (int c = 79; c < screen.columns(); ++c) {
        EXPECT_EQ(screen.Char(c, row), ' ') << "column " << c << " row " << row;
        EXPECT_EQ(screen.Colour(c, row), kNormalColour) << "column " << c << " row " << row;
      }
    }
  }

 private:
  static std::string FieldRow(int row) {
    if (row == 1 || row == 19) return std::string(79, ' ');
    if (row == 2 || row == 18) return kYardRow;
    if (row == 3 || row == 17) return kSideRow;
    return kFieldRow;
  }

  std::vector<std::string> rows_;
  std::vector<std::vector<CellColour>> colours_;
};

}  // namespace testsupport
