// The spectator's scoreboard drawn from real log files and read back through a terminal
// emulator: every cell of rows 0 to 19 with its colour, the play text below, and the state
// carried from one refresh to the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/field.h"
#include "display/scoreboard.h"
#include "pbp/scoreboard_reading.h"
#include "support/screen.h"
#include "support/temp_dir.h"

namespace {

using testsupport::CellColour;
using testsupport::kFrameColour;
using testsupport::kMarkerColour;
using testsupport::kNormalColour;
using testsupport::Screen;

const std::string kYards =
    "              G   10   20   30   40   50   40   30   20   10    G              ";
const std::string kSide =
    "        ---------------------------------------------------------------        ";
const std::string kField =
    "        |     |    |    |    |    |    |    |    |    |    |    |     |        ";
const std::string kLeaveHint = "Press B to go back to the main menu.";

// Rows 0 to 19 as the scoreboard should show them: the banner with the marker, then the
// texts written over it in white on green.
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
    Put(20, 19, kLeaveHint);
  }

  void Put(int column, int row, const std::string& text) {
    rows_[row].replace(column, text.size(), text);
    for (std::size_t i = 0; i < text.size(); ++i) colours_[row][column + i] = kFrameColour;
  }

  void ExpectOn(const Screen& screen) const {
    for (int row = 0; row <= 19; ++row) {
      EXPECT_EQ(screen.Text(0, row, 79), rows_[row]) << "row " << row;
      for (int c = 0; c < 79; ++c)
        EXPECT_EQ(screen.Colour(c, row), colours_[row][c]) << "column " << c << " row " << row;
    }
  }

 private:
  static std::string FieldRow(int row) {
    if (row == 1 || row == 19) return std::string(79, ' ');
    if (row == 2 || row == 18) return kYards;
    if (row == 3 || row == 17) return kSide;
    return kField;
  }

  std::vector<std::string> rows_;
  std::vector<std::vector<CellColour>> colours_;
};

// What a log makes the scoreboard show.
struct Shown {
  std::string score;
  std::string quarter;
  std::string clock;
  int markerColumn;
};

void PutValues(ExpectedFrame& frame, const Shown& shown) {
  frame.Put(27, 0, shown.score);
  frame.Put(0, 6, "  Qtr");
  frame.Put(0, 7, "   " + shown.quarter);
  frame.Put(0, 9, "  Time");
  frame.Put(0, 10, "  " + shown.clock);
}

void PutDownAndDistance(ExpectedFrame& frame, const std::string& down,
                        const std::string& distance) {
  frame.Put(0, 12, "  Down");
  frame.Put(0, 13, down);
  frame.Put(0, 15, "  Dist");
  frame.Put(0, 16, distance);
}

// The play text below the field, light grey on black, line by line from row 20.
void ExpectPlayText(const Screen& screen, const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = 20 + static_cast<int>(i);
    EXPECT_EQ(screen.TrimmedRow(row), lines[i]) << "row " << row;
    for (std::size_t c = 0; c < lines[i].size(); ++c)
      EXPECT_EQ(screen.Colour(static_cast<int>(c), row), kNormalColour) << "row " << row;
  }
}

void Draw(Screen& screen, const std::string& fileName) {
  screen.Feed(testsupport::CaptureOutput([&] { DrawScoreboard(fileName); }));
}

class ScoreboardTest : public ::testing::Test {
 protected:
  void SetUp() override { TheScoreboardState() = ScoreboardState{}; }
  void TearDown() override { TheScoreboardState() = ScoreboardState{}; }
  testsupport::TempDir dir_;
};

const char* const kSecondQuarterLog =
    "Kickoff to open the game.\r\n"
    "\r\n"
    "First and 10 at their 35 yard line.\r\n"
    "14:52 left in the second quarter.\r\n"
    "The score is 7 to 3.\r\n"
    "\r\n"
    "The pass is caught for 12 yards.\r\n"
    "First down!\r\n"
    "First and 10 yards.\r\n";

TEST_F(ScoreboardTest, OrdinaryPlayShowsValuesMarkerAndDownAndDistance) {
  testsupport::WriteFile("play3.log", kSecondQuarterLog);
  Screen screen;
  Draw(screen, "play3.log");

  // Their 35, then 12 yards gained: spot -47.
  ExpectedFrame frame(MarkerColumn(-47));
  PutValues(frame, {"7 to 3.  ", "2", "14:52", MarkerColumn(-47)});
  PutDownAndDistance(frame, "  1st", "   10");
  frame.ExpectOn(screen);
  ExpectPlayText(screen, {"The pass is caught for 12 yards.", "First down!",
                          "First and 10 yards.", ""});

  const ScoreboardState& state = TheScoreboardState();
  EXPECT_EQ(state.quarter, 2);
  EXPECT_EQ(state.score, "7 to 3.  ");
  EXPECT_EQ(state.clock, "14:52");
  EXPECT_EQ(state.playText, "The pass is caught for 12 yards.\nFirst down!\nFirst and 10 yards.\n");
}

TEST_F(ScoreboardTest, BigPlayBannerReplacesTheDownAndDistancePanel) {
  testsupport::WriteFile("play1.log",
                         "First and 10 at the 40 yard line.\n"
                         "3:10 left in the fourth quarter.\n"
                         "The score is 14 to 10.\n"
                         "\n"
                         "Number 22 runs 40 yards. Touchdown!\n"
                         "First and 10 yards.\n");
  Screen screen;
  Draw(screen, "play1.log");

  ExpectedFrame frame(MarkerColumn(0));
  PutValues(frame, {"14 to 10.  ", "4", "3:10", MarkerColumn(0)});
  frame.Put(31, 10, "!!!!TOUCHDOWN!!!!");
  frame.ExpectOn(screen);
  ExpectPlayText(screen, {"Number 22 runs 40 yards. Touchdown!", "First and 10 yards."});
}

// A missed kick: no field-goal banner, so the panel shows the down that follows.
TEST_F(ScoreboardTest, MissedFieldGoalShowsThePanelAndNoBanner) {
  testsupport::WriteFile("play4.log",
                         "Hawks ball. Fourth and 6 at the Pioneers 25 yard line.\r\n"
                         "2:36 left in the fourth quarter.\r\n"
                         "The score is Hawks 26, Pioneers 18.\r\n"
                         "\r\n"
                         "Ortiz's 42 yard field goal is no good, wide.\r\n"
                         "First and 10 yards.\r\n");
  Screen screen;
  Draw(screen, "play4.log");

  ExpectedFrame frame(MarkerColumn(0));
  PutValues(frame, {"Hawks 26, Pioneers 18.  ", "4", "2:36", MarkerColumn(0)});
  PutDownAndDistance(frame, "  1st", "   10");
  frame.ExpectOn(screen);
  ExpectPlayText(screen, {"Ortiz's 42 yard field goal is no good, wide.", "First and 10 yards."});
}

TEST_F(ScoreboardTest, MissingLogShowsTheDefaults) {
  Screen screen;
  Draw(screen, "play9.log");

  ExpectedFrame frame(MarkerColumn(50));
  PutValues(frame, {"", "1", "0:00", MarkerColumn(50)});
  frame.ExpectOn(screen);
  ExpectPlayText(screen, {kWaitingText});
  EXPECT_EQ(MarkerColumn(50), 39);
  EXPECT_EQ(screen.CursorColumn(), 0);
  EXPECT_EQ(screen.CursorRow(), 21);
}

TEST_F(ScoreboardTest, OvertimeIsShownAsOT) {
  testsupport::WriteFile("play2.log",
                         "10:00 left in overtime. The score is 21 to 21.\n"
                         "\n"
                         "The pass falls incomplete.\n");
  Screen screen;
  Draw(screen, "play2.log");

  ExpectedFrame frame(MarkerColumn(0));
  PutValues(frame, {"21 to 21.  ", "OT", "10:00", MarkerColumn(0)});
  frame.ExpectOn(screen);
  EXPECT_EQ(TheScoreboardState().quarter, 5);
}

TEST_F(ScoreboardTest, ValuesMissingFromTheNextLogCarryOver) {
  testsupport::WriteFile("play3.log", kSecondQuarterLog);
  Screen first;
  Draw(first, "play3.log");

  testsupport::WriteFile("play3.log",
                         "Second and 6 at the 30 yard line.\n"
                         "\n"
                         "The run gains 4 yards. That was close.\n");
  Screen second;
  Draw(second, "play3.log");

  ExpectedFrame frame(MarkerColumn(26));
  PutValues(frame, {"7 to 3.  ", "2", "14:52", MarkerColumn(26)});
  frame.ExpectOn(second);
  ExpectPlayText(second, {"The run gains 4 yards."});
  EXPECT_EQ(TheScoreboardState().playText, "The run gains 4 yards. ");
}

}  // namespace
