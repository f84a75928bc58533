// The size of the terminal that a screen is drawn for, in character cells.
//
// Every screen is drawn for a size given by the caller (the terminal layer measures it),
// so that it can be drawn, and tested, for any size. A screen needs at least 80 columns
// and 22 rows: the title row and the field take rows 0 to 19 and 79 columns, and two rows
// are left below the field. A smaller terminal gets the too-small message instead.
#pragma once

struct ScreenSize {
  int columns = 80;
  int rows = 25;

  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// The smallest terminal that the screens fit.
inline constexpr ScreenSize kSmallestScreen{80, 22};

// The console of the classic layout, where the menu's options take rows 20 to 23; every
// terminal of 25 rows or more shows the classic rows.
inline constexpr ScreenSize kClassicScreen{80, 25};

// True when the screens fit a terminal of this size.
inline bool ScreenFits(ScreenSize size) {
  return size.columns >= kSmallestScreen.columns && size.rows >= kSmallestScreen.rows;
}
