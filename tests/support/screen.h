// A terminal screen for tests, backed by libvterm: feed it the bytes that the program
// wrote, then read back the text of a row, single cells with their colours, and the
// cursor position.
//
// A row that scrolls off the top is counted (ScrolledRows), so a test can tell that
// nothing scrolled.
//
// Feed translates each line feed into carriage return + line feed, as a terminal's
// output processing does for the program (ONLCR), so text lands where a user sees it.
//
// Colours come back as palette indexes: 0 to 7 normal, 8 to 15 bright (97 bright white
// is 15, 94 bright blue is 12, 42 green is 2), and kDefaultColour for the terminal's own
// default colour (SGR 0 or nothing set).
#pragma once

#include <string>

#include "support/capture_output.h"  // the output that tests feed to a Screen

struct VTerm;
struct VTermScreen;

namespace testsupport {

inline constexpr int kDefaultColour = -1;

struct CellColour {
  int fg = kDefaultColour;
  int bg = kDefaultColour;
  bool bold = false;
  bool operator==(const CellColour&) const = default;
};

// The colours of the program's three console attributes as the screen shows them.
inline constexpr CellColour kFrameColour{15, 2, false};    // bright white on green
inline constexpr CellColour kMarkerColour{12, 2, false};   // bright blue on green
inline constexpr CellColour kNormalColour{kDefaultColour, kDefaultColour, false};

class Screen {
 public:
  explicit Screen(int rows = 30, int columns = 80);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  void Feed(const std::string& bytes);

  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // The whole row, every cell, empty cells as blanks.
  std::string Row(int row) const;
  // The row with its trailing blanks removed.
  std::string TrimmedRow(int row) const;
  // `length` characters from `column` on.
  std::string Text(int column, int row, int length) const;
  char Char(int column, int row) const;
  CellColour Colour(int column, int row) const;
  int CursorColumn() const;
  int CursorRow() const;
  // How many rows have scrolled off the top of the screen since it was made.
  int ScrolledRows() const { return scrolledRows_; }

 private:
  int rows_;
  int columns_;
  VTerm* terminal_;
  VTermScreen* screen_;
  int scrolledRows_ = 0;
};

}  // namespace testsupport
