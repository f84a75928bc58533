// The spectator's scoreboard drawn from real log files and read back through a terminal
// emulator: every cell of rows 0 to 19 with its colour, the play text below, and the state
// carried from one refresh to the next; then the screen on terminals of 22 to 40 rows, the
// play text wrapped and cut as the terminal would show it, and values of any size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/scoreboard.h"
#include "pbp/scoreboard_reading.h"
#include "support/expected_frame.h"
#include "support/screen.h"
#include "support/screen_sizes.h"
#include "support/temp_dir.h"

namespace {

using testsupport::ExpectedFrame;
using testsupport::kLeaveHint;
using testsupport::kNormalColour;
using testsupport::Screen;

// Rows 0 to 19 of the scoreboard before its values: the frame and the leave hint.
// The marker's column is written out by each test from the ball spot (the field's table:
// 64 - spot/2 from the right-hand goal line, 14 - spot/2 from the left-hand one).
ExpectedFrame ScoreboardFrame(int markerColumn) {
  ExpectedFrame frame(markerColumn);
  frame.Put(20, 19, kLeaveHint);
  return frame;
}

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

// The classic screen, the same on every console of 25 rows or more. Each refresh reads the
// log with the values that the one before held, as a watching does.
class ScoreboardTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  Screen NewScreen() const { return Screen(GetParam().rows, GetParam().columns); }

  void Draw(Screen& screen, const std::string& fileName) {
    const ScoreboardReading reading = ReadScoreboard(fileName, held_);
    held_ = reading.state;
    screen.Feed(testsupport::CaptureOutput([&] { DrawScoreboardScreen(reading, GetParam()); }));
    EXPECT_EQ(screen.ScrolledRows(), 0);
  }

  testsupport::TempDir dir_;
  ScoreboardState held_;
};

INSTANTIATE_TEST_SUITE_P(ClassicHeights, ScoreboardTest,
                         ::testing::Values(ScreenSize{80, 25}, ScreenSize{80, 30},
                                           ScreenSize{100, 40}),
                         testsupport::SizeName);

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

TEST_P(ScoreboardTest, OrdinaryPlayShowsValuesMarkerAndDownAndDistance) {
  testsupport::WriteFile("play3.log", kSecondQuarterLog);
  Screen screen = NewScreen();
  Draw(screen, "play3.log");

  // Their 35, then 12 yards gained: spot -47, column 14 + 23.
  ExpectedFrame frame = ScoreboardFrame(37);
  PutValues(frame, {"7 to 3.  ", "2", "14:52", 37});
  PutDownAndDistance(frame, "  1st", "   10");
  frame.ExpectOn(screen);
  ExpectPlayText(screen, {"The pass is caught for 12 yards.", "First down!",
                          "First and 10 yards.", ""});

  const ScoreboardState& state = held_;
  EXPECT_EQ(state.quarter, 2);
  EXPECT_EQ(state.score, "7 to 3.  ");
  EXPECT_EQ(state.clock, "14:52");
  EXPECT_EQ(state.playText, "The pass is caught for 12 yards.\nFirst down!\nFirst and 10 yards.\n");
}

TEST_P(ScoreboardTest, BigPlayBannerReplacesTheDownAndDistancePanel) {
  testsupport::WriteFile("play1.log",
                         "First and 10 at the 40 yard line.\n"
                         "3:10 left in the fourth quarter.\n"
                         "The score is 14 to 10.\n"
                         "\n"
                         "Number 22 runs 40 yards. Touchdown!\n"
                         "First and 10 yards.\n");
  Screen screen = NewScreen();
  Draw(screen, "play1.log");

  // The 40, then 40 yards gained: spot 0, the right-hand goal line.
  ExpectedFrame frame = ScoreboardFrame(64);
  PutValues(frame, {"14 to 10.  ", "4", "3:10", 64});
  frame.Put(31, 10, "!!!!TOUCHDOWN!!!!");
  frame.ExpectOn(screen);
  ExpectPlayText(screen, {"Number 22 runs 40 yards. Touchdown!", "First and 10 yards."});
}

// A missed kick: no field-goal banner, so the panel shows the down that follows.
TEST_P(ScoreboardTest, MissedFieldGoalShowsThePanelAndNoBanner) {
  testsupport::WriteFile("play4.log",
                         "Hawks ball. Fourth and 6 at the Pioneers 25 yard line.\r\n"
                         "2:36 left in the fourth quarter.\r\n"
                         "The score is Hawks 26, Pioneers 18.\r\n"
                         "\r\n"
                         "Ortiz's 42 yard field goal is no good, wide.\r\n"
                         "First and 10 yards.\r\n");
  Screen screen = NewScreen();
  Draw(screen, "play4.log");

  // A field goal try: spot 0.
  ExpectedFrame frame = ScoreboardFrame(64);
  PutValues(frame, {"Hawks 26, Pioneers 18.  ", "4", "2:36", 64});
  PutDownAndDistance(frame, "  1st", "   10");
  frame.Put(8, 1, "Hawks");  // the team with the ball, as the situation names it
  frame.ExpectOn(screen);
  ExpectPlayText(screen, {"Ortiz's 42 yard field goal is no good, wide.", "First and 10 yards."});
}

TEST_P(ScoreboardTest, MissingLogShowsTheDefaults) {
  Screen screen = NewScreen();
  Draw(screen, "play9.log");

  // Midfield: spot 50, column 39.
  ExpectedFrame frame = ScoreboardFrame(39);
  PutValues(frame, {"", "1", "0:00", 39});
  frame.ExpectOn(screen);
  ExpectPlayText(screen, {kWaitingText});
  EXPECT_EQ(screen.CursorColumn(), 0);
  EXPECT_EQ(screen.CursorRow(), 21);
}

TEST_P(ScoreboardTest, OvertimeIsShownAsOT) {
  testsupport::WriteFile("play2.log",
                         "10:00 left in overtime. The score is 21 to 21.\n"
                         "\n"
                         "The pass falls incomplete.\n");
  Screen screen = NewScreen();
  Draw(screen, "play2.log");

  // No yard line, no yards: spot 0.
  ExpectedFrame frame = ScoreboardFrame(64);
  PutValues(frame, {"21 to 21.  ", "OT", "10:00", 64});
  frame.ExpectOn(screen);
  EXPECT_EQ(held_.quarter, 5);
}

TEST_P(ScoreboardTest, ValuesMissingFromTheNextLogCarryOver) {
  testsupport::WriteFile("play3.log", kSecondQuarterLog);
  Screen first = NewScreen();
  Draw(first, "play3.log");

  testsupport::WriteFile("play3.log",
                         "Second and 6 at the 30 yard line.\n"
                         "\n"
                         "The run gains 4 yards. That was close.\n");
  Screen second = NewScreen();
  Draw(second, "play3.log");

  // The 30, then 4 yards gained: spot 26, column 64 - 13.
  ExpectedFrame frame = ScoreboardFrame(51);
  PutValues(frame, {"7 to 3.  ", "2", "14:52", 51});
  frame.ExpectOn(second);
  ExpectPlayText(second, {"The run gains 4 yards."});
  EXPECT_EQ(held_.playText, "The run gains 4 yards. ");
}

}  // namespace

namespace {

// The scoreboard of plain values on terminals of every height from the smallest on.
class ScoreboardSizeTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  Screen NewScreen() const { return Screen(GetParam().rows, GetParam().columns); }
  int Rows() const { return GetParam().rows; }
  int Columns() const { return GetParam().columns; }
};

INSTANTIATE_TEST_SUITE_P(Heights, ScoreboardSizeTest,
                         ::testing::ValuesIn(testsupport::kEverySize), testsupport::SizeName);

ScoreboardReading ReadingWith(const std::string& score, const std::string& playText) {
  ScoreboardReading reading;
  reading.state = {.quarter = 3, .score = score, .clock = "9:00", .playText = playText};
  reading.ballSpot = 20;
  reading.downAndDistance = DownAndDistance{3, " 7"};
  return reading;
}

// Rows 0 to 19 of ReadingWith's screen, with the score as it fits the title row; spot 20
// stands at column 64 - 10.
ExpectedFrame FrameOf(const std::string& score) {
  ExpectedFrame frame = ScoreboardFrame(54);
  PutValues(frame, {score.substr(0, 52), "3", "9:00", 54});
  PutDownAndDistance(frame, "  3rd", "    7");
  return frame;
}

// A play text of short lines, an empty one, a line exactly as wide as the terminal, one
// that wraps twice, and more lines than any of the screens has rows.
std::string LongPlayText(int columns) {
  std::string text = "The pass is caught for 12 yards.\nFirst down!\n\n";
  text += std::string(static_cast<std::size_t>(columns), 'w') + "\n";
  for (int i = 0; i < 2 * columns + 7; ++i) text.push_back(static_cast<char>('a' + i % 26));
  text += "\n";
  for (int i = 0; i < 40; ++i) text += "Line " + std::to_string(i) + " of the commentary.\n";
  return text;
}

TEST_P(ScoreboardSizeTest, PlayTextTakesTheRowsBelowTheFieldAsTheTerminalWrapsIt) {
  const std::string playText = LongPlayText(Columns());
  Screen screen = NewScreen();
  screen.Feed(testsupport::CaptureOutput(
      [&] { DrawScoreboardScreen(ReadingWith("Hawks 20, Pioneers 5.  ", playText), GetParam()); }));

  EXPECT_EQ(screen.ScrolledRows(), 0);
  FrameOf("Hawks 20, Pioneers 5.  ").ExpectOn(screen);
  // The same text printed on a tall terminal of the same width is the reference.
  Screen printed(200, Columns());
  printed.Feed(playText);
  for (int row = 20; row < Rows(); ++row) {
    std::string expected = printed.Row(row - 20);
    if (row == Rows() - 1) expected.back() = ' ';  // the last cell of the screen stays free
    EXPECT_EQ(screen.Row(row), expected) << "row " << row;
    for (int c = 0; c < Columns(); ++c)
      EXPECT_EQ(screen.Colour(c, row), kNormalColour) << "column " << c << " row " << row;
  }
  EXPECT_EQ(screen.CursorRow(), Rows() - 1);
}

TEST_P(ScoreboardSizeTest, OrdinaryPlayIsCutAtTheLastRow) {
  Screen screen = NewScreen();
  screen.Feed(testsupport::CaptureOutput([&] {
    DrawScoreboardScreen(ReadingWith("7 to 3.  ", "The pass is caught for 12 yards.\n"
                                                  "First down!\nThird and 7 yards.\n"),
                         GetParam());
  }));
  EXPECT_EQ(screen.ScrolledRows(), 0);
  FrameOf("7 to 3.  ").ExpectOn(screen);
  const std::vector<std::string> lines = {"The pass is caught for 12 yards.", "First down!",
                                          "Third and 7 yards."};
  for (int row = 20; row < Rows(); ++row) {
    const std::size_t line = static_cast<std::size_t>(row - 20);
    EXPECT_EQ(screen.TrimmedRow(row), line < lines.size() ? lines[line] : "") << "row " << row;
  }
}

// Counts what a drawing wrote: every byte, and the characters outside control sequences
// and line ends (what lands in cells).
struct Written {
  std::size_t bytes = 0;
  std::size_t characters = 0;
};

Written Measure(const std::string& output) {
  Written written{output.size(), 0};
  for (std::size_t i = 0; i < output.size(); ++i) {
    if (output[i] == '\x1b' && i + 1 < output.size() && output[i + 1] == '[') {
      i += 2;
      while (i < output.size() && !(output[i] >= 0x40 && output[i] <= 0x7E)) ++i;
    } else if (output[i] != '\n') {
      ++written.characters;
    }
  }
  return written;
}

TEST_P(ScoreboardSizeTest, HugePlayTextAndScoreWriteOneScreenAtMost) {
  const std::string score(1 << 20, 's');
  std::string playText;
  for (int i = 0; static_cast<int>(playText.size()) < (1 << 20); ++i) playText += "pass ";
  Screen screen = NewScreen();
  const std::string output = testsupport::CaptureOutput(
      [&] { DrawScoreboardScreen(ReadingWith(score, playText), GetParam()); });
  screen.Feed(output);

  const Written written = Measure(output);
  const std::size_t cells = static_cast<std::size_t>(Rows() * Columns());
  EXPECT_LE(written.characters, cells);
  EXPECT_LE(written.bytes, 2 * cells);  // the sequences cost far less than the cells
  EXPECT_EQ(screen.ScrolledRows(), 0);
  FrameOf(score).ExpectOn(screen);  // the score ends at column 78
  for (int row = 20; row < Rows(); ++row) {
    const std::string expected = playText.substr(
        static_cast<std::size_t>((row - 20) * Columns()), static_cast<std::size_t>(Columns()));
    EXPECT_EQ(screen.Row(row), row < Rows() - 1 ? expected : expected.substr(0, Columns() - 1) + " ")
        << "row " << row;
  }
}

TEST_P(ScoreboardSizeTest, ControlBytesInTheValuesNeverReachTheTerminal) {
  const std::string sneaky = "7 to 3\x1b[2J\r\t\b\x07.";
  Screen screen = NewScreen();
  const std::string output = testsupport::CaptureOutput([&] {
    DrawScoreboardScreen(ReadingWith(sneaky, "Run\x1b[H\rup\tthe\x7f middle.\n"), GetParam());
  });
  screen.Feed(output);
  EXPECT_EQ(output.find('\r'), std::string::npos);
  EXPECT_EQ(output.find('\t'), std::string::npos);
  EXPECT_EQ(output.find("\x1b[2J", 20), std::string::npos);  // only the clearing at the start
  EXPECT_EQ(screen.ScrolledRows(), 0);
  FrameOf("7 to 3[2J.").ExpectOn(screen);
  EXPECT_EQ(screen.TrimmedRow(20), "Run[Hupthe middle.");
}

TEST(ScoreboardScreen, TheClassicConsoleOfTwentyFiveRowsShowsThePlayTextOnly) {
  testsupport::TempDir dir;
  Screen screen(25, 80);
  std::string text;
  for (int i = 0; i < 10; ++i) text += "Line " + std::to_string(i) + ".\n";
  testsupport::WriteFile("play5.log", "Kickoff.\n\n" + text);
  screen.Feed(testsupport::CaptureOutput(
      [] { DrawScoreboardScreen(ReadScoreboard("play5.log", ScoreboardState{}), {80, 25}); }));
  EXPECT_EQ(screen.ScrolledRows(), 0);
  EXPECT_EQ(screen.TrimmedRow(20), "Line 0.");
  EXPECT_EQ(screen.TrimmedRow(24), "Line 4.");
}

const std::string kThreePlays =
    "Hawks ball. First and 10 at their 25 yard line.\r\n"
    "15:00 left in the first quarter.\r\n"
    "The score is Hawks 0, Pioneers 0.\r\n"
    "\r\n"
    "Hayes runs for 4 yards.\r\n"
    "Second and 6 yards.\r\n"
    "\r\n"
    "Hawks ball. Second and 6 at their 29 yard line.\r\n"
    "14:31 left in the first quarter.\r\n"
    "The score is Hawks 0, Pioneers 0.\r\n"
    "\r\n"
    "Zane's pass falls incomplete. That was close.\r\n"
    "Third and 6 yards.\r\n"
    "\r\n"
    "Pioneers ball. Third and 6 at their 29 yard line.\r\n"
    "14:25 left in the first quarter.\r\n"
    "The score is Hawks 0, Pioneers 0.\r\n"
    "\r\n"
    "Reyes's pass for Walsh is intercepted by Diaz 33 yards downfield. Diaz is tackled at once.\r\n"
    "First and 10 yards.\r\n";

struct BelowCase {
  ScreenSize size;
  std::vector<std::string> rows;  // from row 20 to the last, trimmed
  int cursorRow;
};

// The play text wraps at word boundaries; on a terminal of more than 25 rows the plays
// before it follow, newest first, each after a blank row, as many as fit whole. The same
// while the next play is being called.
TEST(ScoreboardScreen, ThePlaysBeforeTheNewestFollowItOnATallTerminal) {
  testsupport::TempDir dir;
  const std::string kNext =
      "\r\nHawks ball. First and 10 at their 42 yard line.\r\n"
      "14:18 left in the first quarter.\r\nThe score is Hawks 0, Pioneers 0.\r\n";
  const std::vector<std::string> playText = {
      "Reyes's pass for Walsh is intercepted by Diaz 33 yards downfield. Diaz is",
      "tackled at once.", "First and 10 yards."};
  const std::vector<BelowCase> cases = {
      {{80, 25}, {playText[0], playText[1], playText[2], "", ""}, 24},
      {{80, 27},
       {playText[0], playText[1], playText[2], "", "Zane's pass falls incomplete.", "", ""},
       25},
      {{80, 32},
       {playText[0], playText[1], playText[2], "", "Zane's pass falls incomplete.", "",
        "Hayes runs for 4 yards.", "Second and 6 yards.", "", "", "", ""},
       28},
      {{100, 30},
       {playText[0] + " " + playText[1], playText[2], "", "Zane's pass falls incomplete.", "",
        "Hayes runs for 4 yards.", "Second and 6 yards.", "", "", ""},
       27},
  };
  for (const std::string& log : {kThreePlays, kThreePlays + kNext}) {
    testsupport::WriteFile("play1.log", log);
    for (const BelowCase& c : cases) {
      const ScoreboardReading reading =
          ReadScoreboard("play1.log", ScoreboardState{}, EarlierPlaysShown(c.size));
      SCOPED_TRACE(std::to_string(c.size.columns) + "x" + std::to_string(c.size.rows) +
                   (log == kThreePlays ? "" : ", the next play being called"));
      Screen screen(c.size.rows, c.size.columns);
      screen.Feed(testsupport::CaptureOutput([&] { DrawScoreboardScreen(reading, c.size); }));
      EXPECT_EQ(screen.ScrolledRows(), 0);
      std::vector<std::string> rows;
      for (int row = 20; row < c.size.rows; ++row) rows.push_back(screen.TrimmedRow(row));
      EXPECT_EQ(rows, c.rows);
      EXPECT_EQ(screen.CursorColumn(), 0);
      EXPECT_EQ(screen.CursorRow(), c.cursorRow);
    }
  }
}

TEST(ScoreboardScreen, TallerTerminalsShowMoreEarlierPlays) {
  const struct {
    ScreenSize size;
    std::size_t plays;
  } cases[] = {{{80, 22}, 0}, {{80, 25}, 0}, {{200, 25}, 0}, {{80, 26}, 2},  {{80, 27}, 3},
               {{80, 40}, 9}, {{100, 60}, 19}, {{70, 60}, 0},  {{80, 5000}, 239}};
  for (const auto& c : cases) EXPECT_EQ(EarlierPlaysShown(c.size), c.plays) << c.size.rows;
}

}  // namespace
