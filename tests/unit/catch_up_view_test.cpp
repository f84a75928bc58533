// The catch-up view through a terminal emulator: the heading, the big plays newest last
// with "N earlier" above them, the latest plays with at least their last three lines, the
// hint on the last row, and every line cut to the width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/catch_up_view.h"
#include "support/screen.h"
#include "support/screen_sizes.h"

namespace {

using testsupport::CaptureOutput;
using testsupport::kFrameColour;
using testsupport::kNormalColour;
using testsupport::Screen;

// The tests expect this text on the last row at each size.
const std::string kHint =
    "Press S, Enter, Esc or space for the scoreboard, B or Q for the main menu.";

// The score ends in blanks on purpose: the heading test expects the text up to "5." and then
// nothing but blanks.
const ScoreboardState kHeading{.quarter = 3, .score = "Hawks 20, Pioneers 5.  ", .clock = "9:00",
                               .playText = ""};

// Each TEST_P below runs once per size in kEverySize. The helpers draw the view into an emulated
// terminal of just that size, so expected rows are worked out from GetParam().
class CatchUpViewTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  // Screen takes rows first, while ScreenSize lists columns first.
  Screen NewScreen() const { return Screen(GetParam().rows, GetParam().columns); }

  void Draw(Screen& screen, const CatchUpReading& reading, const Status& status = {}) const {
    // The scroll check is part of drawing, so every test that uses Draw also proves that the view
    // fits its terminal.
    screen.Feed(CaptureOutput([&] { DrawCatchUpScreen(GetParam(), kHeading, reading, status); }));
    EXPECT_EQ(screen.ScrolledRows(), 0);
  }

  // The view's rows from 2 to the last, trimmed.
  std::vector<std::string> BodyOf(const CatchUpReading& reading) const {
    Screen screen = NewScreen();
    Draw(screen, reading);
    return Body(screen);
  }

  // The rows from 2 to the last, trimmed.
  std::vector<std::string> Body(const Screen& screen) const {
    // The result has Rows() - 2 entries: at 22 rows, index 0 is screen row 2 and index 19 is the
    // hint on row 21.
    std::vector<std::string> rows;
    for (int row = 2; row < GetParam().rows; ++row) rows.push_back(screen.TrimmedRow(row));
    return rows;
  }

  int Rows() const { return GetParam().rows; }
};

INSTANTIATE_TEST_SUITE_P(Sizes, CatchUpViewTest, ::testing::ValuesIn(testsupport::kEverySize),
                         testsupport::SizeName);

BigPlayEntry Touchdown(int quarter, const std::string& clock, const std::string& text) {
  return {quarter, clock, BigPlay::kTouchdown, text};
}

TEST_P(CatchUpViewTest, HeadingCarriesTheScoreboardsValuesAndTheStatus) {
  Screen screen = NewScreen();
  Draw(screen, {}, {StatusKind::kUpdated, 12, ""});
  // The title and its gap take 27 columns and the score 21, which leaves 31 blanks up to column
  // 78. The same 79 columns are compared at the 100-column size.
  EXPECT_EQ(screen.Text(0, 0, 79), "Gridcaster v1.04           Hawks 20, Pioneers 5." +
                                       std::string(31, ' '));
  const std::string values = "  Qtr 3   Time 9:00";
  // The status is right-aligned to end in column 78: 19 characters of values, 44 blanks and the 16
  // of "updated 12 s ago" make 79.
  EXPECT_EQ(screen.Text(0, 1, 79),
            values + std::string(79 - values.size() - 16, ' ') + "updated 12 s ago");
  for (int row = 0; row <= 1; ++row) {
    for (int c = 0; c < 79; ++c) EXPECT_EQ(screen.Colour(c, row), kFrameColour) << c;
  }
  // Row 3 holds the first list heading, which must already be out of the frame colour.
  for (int c = 0; c < 79; ++c) EXPECT_EQ(screen.Colour(c, 3), kNormalColour) << c;
}

// As the status ticks, row 1 alone is drawn again: the screen is then the view drawn whole
// with the new status, cell for cell and colour for colour.
TEST_P(CatchUpViewTest, TheStatusRowDrawnAgainChangesNothingElse) {
  CatchUpReading reading;
  reading.bigPlays = {Touchdown(1, "3:10", "Number 22 runs 40 yards. Touchdown!")};
  reading.latestPlays = {"Number 22 runs 40 yards. Touchdown!"};
  Screen screen = NewScreen();
  Draw(screen, reading, {StatusKind::kUpdated, 12, ""});
  // The reference is a second terminal on which the whole view is drawn with the new status; the
  // first one gets only the status row on top of its old view.
  Screen expected = NewScreen();
  Draw(expected, reading, {StatusKind::kServerUnreachable, 0, "timed out"});
  screen.Feed(CaptureOutput([&] {
    DrawCatchUpStatusRow(GetParam(), kHeading, {StatusKind::kServerUnreachable, 0, "timed out"});
  }));
  EXPECT_EQ(screen.ScrolledRows(), 0);
  for (int row = 0; row < Rows(); ++row) {
    EXPECT_EQ(screen.Row(row), expected.Row(row)) << "row " << row;
    for (int c = 0; c < GetParam().columns; ++c) {
      EXPECT_EQ(screen.Colour(c, row), expected.Colour(c, row)) << c << " " << row;
    }
  }
  // At 70 by 20, smaller than each of the tested sizes, the status row must write nothing at all,
  // not even a cursor movement.
  EXPECT_EQ(CaptureOutput([] { DrawCatchUpStatusRow({70, 20}, kHeading, {}); }), "");
}

TEST_P(CatchUpViewTest, FewPlaysAreAllListedNewestLast) {
  CatchUpReading reading;
  // The play text has two lines, and only the first may appear in the list; "Extra." is absent
  // from the expected rows. The last latest play below checks the same for that list.
  reading.bigPlays = {Touchdown(1, "3:10", "Number 22 runs 40 yards. Touchdown!\nExtra."),
                      {2, "14:52", BigPlay::kInterception, "The pass is intercepted by 31."},
                      {5, "0:04", BigPlay::kFieldGoal, "The 42 yard field goal is good."}};
  reading.latestPlays = {"The run gains 4 yards.", "The pass falls incomplete.",
                         "The 42 yard field goal is good.\nThat was the game."};
  // Clocks are right-aligned to five characters and the kind of play is padded to a fixed width,
  // so the texts start in one column. Quarter 5 is shown as OT.
  std::vector<std::string> expected = {
      "",
      "Scoring and turnovers",
      "  Q1  3:10  TOUCHDOWN     Number 22 runs 40 yards. Touchdown!",
      "  Q2 14:52  INTERCEPTION  The pass is intercepted by 31.",
      "  OT  0:04  FIELD GOAL    The 42 yard field goal is good.",
      "",
      "Latest plays",
      "  The run gains 4 yards.",
      "  The pass falls incomplete.",
      "  The 42 yard field goal is good.",
  };
  // Blank rows fill the space between the lists and the hint. At 22 rows this pads to 19 entries,
  // and the hint makes the 20 that Body returns.
  expected.resize(static_cast<std::size_t>(Rows() - 3), "");
  expected.push_back(kHint);
  EXPECT_EQ(BodyOf(reading), expected);
}

TEST_P(CatchUpViewTest, ManyPlaysShowTheLatestUnderHowManyCameEarlier) {
  CatchUpReading reading;
  for (int i = 0; i < 40; ++i) {
    // Ten fumbles for each quarter: i / 10 runs from 0 to 3, so the quarters run from 1 to 4.
    reading.bigPlays.push_back({1 + i / 10, "5:00", BigPlay::kFumble, "Fumble " + std::to_string(i)});
  }
  // These 60 are known only as a count. With the 40 in the list they make the 100 from which the
  // expected "N earlier" is worked out.
  reading.earlierBigPlays = 60;
  for (int i = 0; i < 12; ++i) reading.latestPlays.push_back("Play " + std::to_string(i));
  const std::vector<std::string> body = BodyOf(reading);

  // Rows 2 to the last: an empty row, a heading, the big plays, an empty row, a heading,
  // the latest plays, the hint. The latest plays keep "N earlier" and three lines, or all
  // twelve where the rows allow.
  const int listRows = Rows() - 7;
  // The big plays would need 41 rows: 40 plays and an "N earlier" line. The latest plays get what
  // is left, but at least 4 rows and at most 13. At 22 rows listRows is 15, so the latest plays
  // get 4 and the big plays 11; at 40 rows it is 4 and 29.
  const int latestRows = std::min(13, std::max(4, listRows - 41));
  const int bigRows = listRows - latestRows;
  std::vector<std::string> expected = {"", "Scoring and turnovers"};
  // One of the big plays' rows goes to this line. At 22 rows 11 - 1 = 10 plays are shown, Fumble
  // 30 to Fumble 39, under "90 earlier".
  expected.push_back("  " + std::to_string(100 - (bigRows - 1)) + " earlier");
  for (int i = 40 - (bigRows - 1); i < 40; ++i) {
    expected.push_back("  Q" + std::to_string(1 + i / 10) + "  5:00  FUMBLE        Fumble " +
                       std::to_string(i));
  }
  expected.push_back("");
  expected.push_back("Latest plays");
  // Twelve rows hold all twelve plays with no count line. With fewer, one row goes to the count: 4
  // rows show "9 earlier" and Play 9 to Play 11.
  const int latestShown = latestRows >= 12 ? 12 : latestRows - 1;
  if (latestShown < 12) expected.push_back("  " + std::to_string(12 - latestShown) + " earlier");
  for (int i = 12 - latestShown; i < 12; ++i) expected.push_back("  Play " + std::to_string(i));
  expected.resize(static_cast<std::size_t>(Rows() - 3), "");
  expected.push_back(kHint);
  EXPECT_EQ(body, expected);
  EXPECT_GE(latestShown, 3);
}

TEST_P(CatchUpViewTest, NothingToListSaysSo) {
  std::vector<std::string> expected = {"", "Scoring and turnovers", "  None so far.", "",
                                       "Latest plays", "  None so far."};
  // Six rows are listed, so the padding must reach down to the hint with blanks and nothing else.
  expected.resize(static_cast<std::size_t>(Rows() - 3), "");
  expected.push_back(kHint);
  EXPECT_EQ(BodyOf({}), expected);
}

TEST_P(CatchUpViewTest, LongLinesAreCutToTheWidth) {
  CatchUpReading reading;
  reading.bigPlays = {Touchdown(4, "1:00", std::string(500, 't'))};
  // The second play is a megabyte long, and must still take up a single row without scrolling the
  // screen.
  reading.latestPlays = {std::string(500, 'l'), std::string(1 << 20, 'm')};
  Screen screen = NewScreen();
  Draw(screen, reading);
  // The last column stays free, so 80 columns leave 79 characters for a line.
  const std::size_t width = static_cast<std::size_t>(GetParam().columns - 1);
  // The columns before the text take 26 characters, so at a width of 79 just 53 of the 500 letters
  // remain.
  EXPECT_EQ(screen.TrimmedRow(4), ("  Q4  1:00  TOUCHDOWN     " + std::string(500, 't')).substr(0, width));
  EXPECT_EQ(screen.TrimmedRow(7), ("  " + std::string(500, 'l')).substr(0, width));
  EXPECT_EQ(screen.TrimmedRow(8), ("  " + std::string(500, 'm')).substr(0, width));
}

}  // namespace
