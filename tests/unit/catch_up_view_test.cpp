// The catch-up view through a terminal emulator: the heading, the scores and turnovers
// newest last with "N earlier" above them, scrolling, the latest plays with at least their
// last three lines, the hint on the last row, and lines wrapped at the width.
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
  return {quarter, clock, BigPlay::kTouchdown, "Hawks", text, "Hawks 7, Pioneers 0"};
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
  reading.bigPlays = {
      Touchdown(1, "3:10", "Number 22 runs 40 yards. Touchdown!\nExtra."),
      {2, "14:52", BigPlay::kInterception, "Pioneers", "Picked off by 31.", "Hawks 7, Pioneers 0"},
      {2, " 9:01", BigPlay::kSafety, "Pioneers", "Sacked. Safety!", "Hawks 7, Pioneers 2"},
      {3, "11:40", BigPlay::kFumble, "Hawks", "Lopez fumbles.", "Hawks 7, Pioneers 2"},
      {5, "0:04", BigPlay::kFieldGoal, "Hawks", "The 42 yard field goal is good.", ""}};
  reading.latestPlays = {"The run gains 4 yards.", "The pass falls incomplete.",
                         "The 42 yard field goal is good.\nThat was the game."};
  std::vector<std::string> expected = {
      "",
      "Scoring and turnovers",
      "  Q1  3:10  TD Hawks  Number 22 runs 40 yards. Touchdown!  Hawks 7, Pioneers 0",
      "  Q2 14:52  Interception Pioneers  Picked off by 31.  Hawks 7, Pioneers 0",
      "  Q2  9:01  Safety Pioneers  Sacked. Safety!  Hawks 7, Pioneers 2",
      "  Q3 11:40  Fumble Hawks  Lopez fumbles.  Hawks 7, Pioneers 2",
      "  OT  0:04  FG Hawks  The 42 yard field goal is good.",
      "",
      "Latest plays",
      "  The run gains 4 yards.",
      "  The pass falls incomplete.",
      "  The 42 yard field goal is good.",
  };
  expected.resize(static_cast<std::size_t>(Rows() - 3), "");
  expected.push_back(kHint);
  EXPECT_EQ(BodyOf(reading), expected);
}

TEST_P(CatchUpViewTest, ManyPlaysShowTheLatestUnderHowManyCameEarlier) {
  CatchUpReading reading;
  for (int i = 0; i < 40; ++i) {
    reading.bigPlays.push_back(
        {1 + i / 10, "5:00", BigPlay::kFumble, "", "Fumble " + std::to_string(i), ""});
  }
  reading.earlierBigPlays = 60;
  for (int i = 0; i < 12; ++i) reading.latestPlays.push_back("Play " + std::to_string(i));
  reading.earlierLatest = 5;  // plays that came since the refresh before, not kept
  const std::vector<std::string> body = BodyOf(reading);

  // Rows 2 to the last: an empty row, a heading, the big plays, an empty row, a heading,
  // the latest plays, the hint. The latest plays keep "N earlier" and three lines, or all
  // twelve where the rows allow, under how many came before them.
  const int listRows = Rows() - 7;
  const int latestRows = std::min(13, std::max(4, listRows - 41));
  const int bigRows = listRows - latestRows;
  std::vector<std::string> expected = {"", "Scoring and turnovers"};
  expected.push_back("  " + std::to_string(100 - (bigRows - 1)) + " earlier");
  for (int i = 40 - (bigRows - 1); i < 40; ++i) {
    expected.push_back("  Q" + std::to_string(1 + i / 10) + "  5:00  Fumble  Fumble " +
                       std::to_string(i));
  }
  expected.push_back("");
  expected.push_back("Latest plays");
  const int latestShown = latestRows - 1;
  expected.push_back("  " + std::to_string(5 + 12 - latestShown) + " earlier");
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

// A line wider than the screen wraps at word boundaries onto the next rows, indented; a
// word wider than a row is split, and an entry takes six rows at most.
TEST_P(CatchUpViewTest, LongLinesWrapIndented) {
  CatchUpReading reading;
  reading.bigPlays = {{2, " 1:29", BigPlay::kTouchdown, "Hawks",
                       "Zane passes to York for 14 yards on a play that will be talked about "
                       "for years. Touchdown!",
                       "Hawks 20, Pioneers 5"}};
  reading.latestPlays = {
      "Lopez runs for 8 yards and fumbles, but falls on the ball again, and the crowd roars as "
      "he gets up slowly.",
      std::string(1 << 20, 'm')};
  const bool wide = GetParam().columns == 100;
  std::vector<std::string> expected = {"", "Scoring and turnovers"};
  if (wide) {
    expected.push_back("  Q2  1:29  TD Hawks  Zane passes to York for 14 yards on a play that will "
                       "be talked about for");
    expected.push_back("            years. Touchdown!  Hawks 20, Pioneers 5");
  } else {
    expected.push_back("  Q2  1:29  TD Hawks  Zane passes to York for 14 yards on a play that will be");
    expected.push_back("            talked about for years. Touchdown!  Hawks 20, Pioneers 5");
  }
  expected.push_back("");
  expected.push_back("Latest plays");
  if (wide) {
    expected.push_back("  Lopez runs for 8 yards and fumbles, but falls on the ball again, and the "
                       "crowd roars as he gets");
    expected.push_back("    up slowly.");
  } else {
    expected.push_back("  Lopez runs for 8 yards and fumbles, but falls on the ball again, and the");
    expected.push_back("    crowd roars as he gets up slowly.");
  }
  const std::size_t width = static_cast<std::size_t>(GetParam().columns - 1);
  expected.push_back("  " + std::string(width - 2, 'm'));
  for (int row = 1; row < 6; ++row) expected.push_back("    " + std::string(width - 4, 'm'));
  expected.resize(static_cast<std::size_t>(Rows() - 3), "");
  expected.push_back(kHint);
  EXPECT_EQ(BodyOf(reading), expected);
}

// Up, Down, Page Up, Page Down, Home and End move the scores and turnovers; "N earlier"
// and "N later" tell how many lie above and below; the list cannot be moved past its ends.
TEST_P(CatchUpViewTest, TheListScrolls) {
  CatchUpReading reading;
  for (int i = 0; i < 60; ++i) {
    reading.bigPlays.push_back({1, "5:00", BigPlay::kFieldGoal, "Hawks", "Kick " + std::to_string(i), ""});
  }
  reading.latestPlays = {"Play 1"};
  const auto draw = [&](int scroll, std::vector<std::string>& body) {
    Screen screen = NewScreen();
    CatchUpScroll view;
    screen.Feed(CaptureOutput([&] { view = DrawCatchUpScreen(GetParam(), kHeading, reading, {}, scroll); }));
    body = Body(screen);
    return view;
  };
  // Rows for the list: all but the headings, the empty rows, the hint and the latest play.
  const int listRows = Rows() - 7 - 1;
  std::vector<std::string> body;
  CatchUpScroll view = draw(0, body);
  const int page = listRows - 1;  // under "N earlier"
  EXPECT_EQ(view.page, page);
  EXPECT_EQ(body[2], "  " + std::to_string(60 - page) + " earlier");
  EXPECT_EQ(body[2 + page], "  Q1  5:00  FG Hawks  Kick 59");
  // Up one: one lies below.
  view = draw(1, body);
  EXPECT_EQ(view.page, page - 1);
  EXPECT_EQ(body[2], "  " + std::to_string(60 - page) + " earlier");
  EXPECT_EQ(body[2 + page - 1], "  Q1  5:00  FG Hawks  Kick 58");
  EXPECT_EQ(body[2 + page], "  1 later");
  // At the top: the first entry on the heading's next row.
  view = draw(1000, body);
  EXPECT_EQ(body[2], "  Q1  5:00  FG Hawks  Kick 0");
  EXPECT_EQ(body[2 + listRows - 1], "  " + std::to_string(60 - (listRows - 1)) + " later");
  EXPECT_EQ(view.scroll, view.most);
  EXPECT_EQ(view.most, 60 - (listRows - 1));
  // The keys.
  const CatchUpScroll at{3, 10, 5};
  EXPECT_EQ(ScrolledBy(ScrollKey::kUp, at), 4);
  EXPECT_EQ(ScrolledBy(ScrollKey::kDown, at), 2);
  EXPECT_EQ(ScrolledBy(ScrollKey::kPageUp, at), 8);
  EXPECT_EQ(ScrolledBy(ScrollKey::kPageDown, at), 0);
  EXPECT_EQ(ScrolledBy(ScrollKey::kHome, at), 10);
  EXPECT_EQ(ScrolledBy(ScrollKey::kEnd, at), 0);
  EXPECT_EQ(ScrolledBy(ScrollKey::kUp, {10, 10, 5}), 10);
  EXPECT_EQ(ScrolledBy(ScrollKey::kDown, {0, 10, 5}), 0);
}

}  // namespace
