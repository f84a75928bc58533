// The football field and the title bar, drawn through a terminal emulator: every row's
// text, the ball marker's column, shape and colour, and the colour and cursor left behind.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "display/banner.h"
#include "display/field.h"
#include "display/colour_roles.h"
#include "platform/console.h"
#include "support/screen.h"

namespace {

using testsupport::CaptureOutput;
using testsupport::kFrameColour;
using testsupport::kMarkerColour;
using testsupport::kNormalColour;
using testsupport::Screen;

// Compares what DrawBanner and DrawField print with rows built here from plain strings. The output
// is captured, fed to a Screen that keeps its cells, cursor and colour from one Feed to the next,
// and read back cell by cell. The title bar takes row 0, the field rows 1 to 19, and later output
// starts on row 20. The drawing tests take the marker's column from MarkerColumn, which is itself
// checked against fixed numbers.
const std::string kBlank(79, ' ');
const std::string kYards =
    "              G   10   20   30   40   50   40   30   20   10    G              ";
const std::string kSide =
    "        ---------------------------------------------------------------        ";
// The goal lines stand at columns 14 and 64, in line with the two G's, with a line every five
// columns between them, so one column covers two yards.
const std::string kField =
    "        |     |    |    |    |    |    |    |    |    |    |    |     |        ";

// The 19 field rows as they stand before the marker is drawn, rows 1 to 19.
std::string FieldRowText(int row) {
  if (row == 1 || row == 19) return kBlank;
  if (row == 2 || row == 18) return kYards;
  if (row == 3 || row == 17) return kSide;
  return kField;
}

// The banner with the given ball spot, drawn on a cleared screen, then `after` printed.
void DrawBannerOn(Screen& screen, int spot, const std::string& after = "") {
  screen.Feed(CaptureOutput([&] {
    DrawBanner(spot);
    std::cout << after;
  }));
}

struct MarkerCase {
  int spot;
  int column;
};

TEST(FieldTest, MarkerColumnFollowsTheBallSpot) {
  // Halving drops the remainder. From 0 up the column counts left from 64, so 49 gives 64 - 24 =
  // 40, the same as 48; below 0 it counts right from 14, so -21 gives 14 + 10 = 24, the same as
  // -20.
  const MarkerCase cases[] = {{50, 39}, {49, 40},  {48, 40},  {30, 49},  {1, 64},
                              {0, 64},  {-1, 14},  {-2, 15},  {-20, 24}, {-21, 24},
                              {-49, 38}, {98, 15}, {-98, 63}};
  for (const MarkerCase& c : cases) EXPECT_EQ(MarkerColumn(c.spot), c.column) << c.spot;
}

TEST(FieldTest, EveryBallSpotBetweenTheEndsStaysBetweenTheGoalLines) {
  for (int spot = -98; spot <= 98; ++spot) {
    EXPECT_GE(MarkerColumn(spot), 14) << spot;
    EXPECT_LE(MarkerColumn(spot), 64) << spot;
  }
}

TEST(FieldTest, RowsAreTheFieldWithTheMarkerOverwritingOneColumn) {
  for (int spot : {50, 0, -1, -21, 98, -98, 33}) {
    Screen screen;
    DrawBannerOn(screen, spot);
    const int column = MarkerColumn(spot);
    for (int row = 1; row <= 19; ++row) {
      std::string expected = FieldRowText(row);
      // At spots 50, 0, -1 and -21 the marker lies on a line of the field, where '|' replaces '|',
      // so only the '>' in rows 4 and 16 shows it in the text.
      if (row == 4 || row == 16) expected[column] = '>';
      if (row > 4 && row < 16) expected[column] = '|';
      EXPECT_EQ(screen.Text(0, row, 79), expected) << "spot " << spot << " row " << row;
      EXPECT_EQ(screen.Char(79, row), ' ') << "row " << row;
    }
  }
}

TEST(FieldTest, MarkerIsBrightBlueOnGreenAndTheRestWhiteOnGreen) {
  Screen screen;
  DrawBannerOn(screen, -20);
  const int column = MarkerColumn(-20);
  for (int row = 0; row <= 19; ++row) {
    for (int c = 0; c < 79; ++c) {
      const bool marker = c == column && row >= 4 && row <= 16;
      EXPECT_EQ(screen.Colour(c, row), marker ? kMarkerColour : kFrameColour)
          << "column " << c << " row " << row;
    }
  }
}

TEST(FieldTest, FieldLeavesTheMarkerColourAndTheCursorBelowTheField) {
  Screen screen;
  screen.Feed(CaptureOutput([] {
    std::cout << std::endl;  // the title row's place
    platform::SetTextAttribute(colours::kFrame);
    DrawField(50);
  }));
  EXPECT_EQ(screen.CursorColumn(), 0);
  EXPECT_EQ(screen.CursorRow(), 20);
  // The colour still in force shows only once something is written, hence the extra letter.
  // DrawField leaves the marker's colour on; DrawBanner goes back to the normal one.
  screen.Feed(CaptureOutput([] { std::cout << "x"; }));
  EXPECT_EQ(screen.Colour(0, 20), kMarkerColour);
}

TEST(BannerTest, TitleBarIsSeventyNineWhiteOnGreenCharacters) {
  Screen screen;
  DrawBannerOn(screen, 50);
  EXPECT_EQ(screen.Text(0, 0, 79), "Gridcaster v1.04" + std::string(63, ' '));
  for (int c = 0; c < 79; ++c) EXPECT_EQ(screen.Colour(c, 0), kFrameColour) << c;
  EXPECT_EQ(screen.Colour(79, 0), kNormalColour);
}

TEST(BannerTest, LeavesTheCursorAtRowTwentyWithNormalColours) {
  Screen screen;
  DrawBannerOn(screen, 50, "after");
  EXPECT_EQ(screen.TrimmedRow(20), "after");
  for (int c = 0; c < 5; ++c) EXPECT_EQ(screen.Colour(c, 20), kNormalColour) << c;
  EXPECT_EQ(screen.CursorColumn(), 5);
  EXPECT_EQ(screen.CursorRow(), 20);
}

}  // namespace
