// The screens around the field on terminals of 80x22 and more: the menu, the host screen,
// the messages, "Find a game" with its list and prompt, and About; the too-small message
// in their place on smaller terminals; and every screen drawn again over any other.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "display/about_screen.h"
#include "display/catch_up_view.h"
#include "display/game_choice_screen.h"
#include "display/host_screen.h"
#include "display/menu_screen.h"
#include "display/message_area.h"
#include "display/scoreboard.h"
#include "display/too_small_screen.h"
#include "support/expected_frame.h"
#include "support/screen.h"
#include "support/screen_sizes.h"

namespace {

using testsupport::CaptureOutput;
using testsupport::ExpectedFrame;
using testsupport::kNormalColour;
using testsupport::Screen;

// The ball at midfield, where the menu and the host screen put it.
constexpr int kMidfieldColumn = 39;

// The four entries joined by three spaces come to 70 characters, so the line fits a single row
// even at the smallest width of 80.
const std::string kCompactMenu =
    "1 - Start new game   2 - Find a game   3 - About Gridcaster   4 - Exit";

// Runs `draw` with its output captured and feeds that to the emulator. Screens keep their cells
// between calls, so several draws on one `screen` build on each other as on a real terminal. The
// scroll check follows each draw because a scrolled screen would shift the rows that the tests
// address by number.
void Draw(Screen& screen, const std::function<void()>& draw) {
  screen.Feed(CaptureOutput(draw));
  EXPECT_EQ(screen.ScrolledRows(), 0);
}

// Every row of two screens alike, cell by cell with colours.
void ExpectSameScreen(const Screen& actual, const Screen& expected) {
  // The bounds come from `expected` alone, so both screens must be made with the same size. Cursor
  // positions are not compared here; a test that cares checks them itself.
  for (int row = 0; row < expected.rows(); ++row) {
    EXPECT_EQ(actual.Row(row), expected.Row(row)) << "row " << row;
    for (int c = 0; c < expected.columns(); ++c)
      EXPECT_EQ(actual.Colour(c, row), expected.Colour(c, row)) << "column " << c << " row " << row;
  }
}

// The rows below the field, trimmed, from row 20 to the last.
std::vector<std::string> RowsBelowField(const Screen& screen) {
  std::vector<std::string> rows;
  // Blank rows are kept as empty strings, so the result has rows - 20 entries: 2 on a terminal of
  // 22 rows, 5 on one of 25. A comparison with it therefore also proves that nothing else was
  // written below the field.
  for (int row = 20; row < screen.rows(); ++row) rows.push_back(screen.TrimmedRow(row));
  return rows;
}

// `lines`, then empty rows up to the screen's last.
std::vector<std::string> Below(const Screen& screen, std::vector<std::string> lines) {
  // The resize pads a short list but would also cut a long one, so `lines` must not hold more than
  // rows - 20 entries. The screen needs at least 20 rows, since a negative difference would turn
  // into a huge unsigned size.
  lines.resize(static_cast<std::size_t>(screen.rows() - 20), "");
  return lines;
}

class ScreensTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  // Screen takes rows first while ScreenSize lists columns first: ScreenSize{80, 25} becomes
  // Screen(25, 80).
  Screen NewScreen() const { return Screen(GetParam().rows, GetParam().columns); }
  ScreenSize Size() const { return GetParam(); }
  int Rows() const { return GetParam().rows; }
};

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensTest, ::testing::ValuesIn(testsupport::kEverySize),
                         testsupport::SizeName);

// From 25 rows on, the entries take rows 20 to 23 and the cursor waits on row 24. With fewer rows
// they share row 20 and the cursor waits on row 21, which is the last row of a 22-row terminal.
TEST_P(ScreensTest, MenuKeepsTheClassicRowsWhereTheyFitAndOneRowElsewhere) {
  Screen screen = NewScreen();
  Draw(screen, [&] { DrawMainMenu(Size()); });
  ExpectedFrame(kMidfieldColumn).ExpectOn(screen);
  if (Rows() >= 25) {
    EXPECT_EQ(RowsBelowField(screen), Below(screen, {"1 - Start new game", "2 - Find a game",
                                                     "3 - About Gridcaster", "4 - Exit"}));
    EXPECT_EQ(screen.CursorRow(), 24);
  } else {
    EXPECT_EQ(RowsBelowField(screen), Below(screen, {kCompactMenu}));
    EXPECT_EQ(screen.CursorRow(), 21);
  }
  EXPECT_EQ(screen.CursorColumn(), 0);
  // Row 20 is checked over the compact menu's width in both layouts. In the classic one this also
  // covers the blank cells after the first entry.
  for (int c = 0; c < static_cast<int>(kCompactMenu.size()); ++c)
    EXPECT_EQ(screen.Colour(c, 20), kNormalColour) << c;
}

TEST_P(ScreensTest, WrongKeysShowOneMessageOnItsRow) {
  Screen screen = NewScreen();
  Draw(screen, [&] { DrawMainMenu(Size()); });
  // The menu is not redrawn between the key presses, so a message that was appended instead of
  // overwritten would pile up or scroll, and Draw would report the scroll at once.
  for (int key = 0; key < 30; ++key) Draw(screen, [&] { DrawWrongKeyMessage(Size()); });

  Screen expected = NewScreen();
  // Drawing the menu once with the message flag set must give the same cells as the menu followed
  // by thirty separate messages, so a redraw can replace the accumulated screen.
  Draw(expected, [&] { DrawMainMenu(Size(), true); });
  ExpectSameScreen(screen, expected);
  // The message goes where the menu leaves its cursor: row 24 in the classic layout, row 21 in the
  // compact one.
  const int row = Rows() >= 25 ? 24 : 21;
  EXPECT_EQ(screen.TrimmedRow(row), "Please select a valid menu option.");
  for (int other = 20; other < Rows(); ++other) {
    if (other == row) continue;
    EXPECT_EQ(screen.TrimmedRow(other).find("Please"), std::string::npos) << other;
  }
  EXPECT_EQ(screen.CursorRow(), row);
  ExpectedFrame(kMidfieldColumn).ExpectOn(screen);
}

// The host sees its game as its spectators do: every cell of the spectator's scoreboard of
// the same reading, but for the hint's row, which tells the game's number.
TEST_P(ScreensTest, HostScreenIsTheScoreboardWithTheGameNumberOnTheHintRow) {
  // Possession, a big play, earlier plays and a status are all filled in, so a host screen that
  // left out something the spectator's screen draws would differ in some cell.
  ScoreboardReading reading;
  reading.state = {.quarter = 3, .score = "Hawks 14, Pioneers 7", .clock = "8:12",
                   .playText = "Zane passes to York for 14 yards. Touchdown!"};
  reading.ballSpot = 99;
  reading.bigPlay = BigPlay::kTouchdown;
  reading.possession = "Hawks ball";
  reading.earlierPlays = {"The kick is good.", "Third and 4."};
  const Status status{StatusKind::kPublished, 4, ""};
  Screen host = NewScreen();
  Draw(host, [&] { DrawHostScreen(reading, Size(), 12, status); });
  Screen spectator = NewScreen();
  Draw(spectator, [&] { DrawScoreboardScreen(reading, Size(), status); });
  for (int row = 0; row < Rows(); ++row) {
    if (row == 19) continue;
    EXPECT_EQ(host.Row(row), spectator.Row(row)) << "row " << row;
    for (int c = 0; c < Size().columns; ++c)
      EXPECT_EQ(host.Colour(c, row), spectator.Colour(c, row)) << "column " << c << " row " << row;
  }
  EXPECT_EQ(host.TrimmedRow(19),
            std::string(20, ' ') + "This is game #12   Press B to go back to the main menu.");
}

// The leave hint follows the game's number only while both fit the row to column 78.
TEST(HostHint, TheLeaveHintFollowsTheNumberWhereBothFit) {
  // The hint starts at column 20, which leaves 59 cells up to column 78. The text without its
  // number takes 14 + 3 + 36 = 53, so six characters of number still fit: 999999 ends exactly at
  // column 78. 1000000 needs one more, and the leave hint is dropped whole rather than cut.
  const struct {
    // The smallest int is written as -2147483647 - 1 in the table because 2147483648 does not fit
    // an int, so negating that literal would give a wider type that the braces refuse to narrow.
    int number;
    std::string text;
  } cases[] = {
      {1, "This is game #1   Press B to go back to the main menu."},
      {-12, "This is game #-12   Press B to go back to the main menu."},
      {999999, "This is game #999999   Press B to go back to the main menu."},
      {1000000, "This is game #1000000"},
      {-2147483647 - 1, "This is game #-2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(HostHintText(c.number), c.text) << c.number;
}

TEST_P(ScreensTest, AboutAndItsPausePromptFit) {
  Screen screen = NewScreen();
  Draw(screen, [&] { DrawAboutScreen(Size()); });
  EXPECT_EQ(screen.TrimmedRow(0), "Gridcaster v1.04        *Server info located in ServerInfo.dat*");
  EXPECT_EQ(screen.TrimmedRow(3), "One of the people playing in game must first start Gridcaster");
  EXPECT_EQ(screen.TrimmedRow(6), "(menu option 2 will show a list of games in progress).");
  // This line is 79 characters long, one short of the smallest width, so a longer wording would
  // reach the row's last cell or wrap and push down the rows below.
  EXPECT_EQ(screen.TrimmedRow(8),
            "Press Q at any time to quit during the game and shut down the program properly.");
  EXPECT_EQ(screen.CursorColumn(), 0);
  // The pause prompt is printed wherever the cursor stands, so the screen must leave it at the
  // start of a free row. The line end after the prompt then moves to row 11, well above the last
  // row, and nothing scrolls.
  EXPECT_EQ(screen.CursorRow(), 10);
  for (int c = 0; c < 80; ++c) EXPECT_EQ(screen.Colour(c, 0), kNormalColour) << c;
  // The pause prompt and its line end.
  Draw(screen, [] { std::cout << "Press any key to continue . . . " << std::endl; });
  EXPECT_EQ(screen.TrimmedRow(10), "Press any key to continue . . .");
}

TEST_P(ScreensTest, MessagesFillTheRowsBelowTheFieldThenKeepTheLatest) {
  Screen screen = NewScreen();
  MessageArea area;
  Draw(screen, [&] { DrawMessageScreen(Size(), area); });
  // A message sent through the sink reaches the screen and is also kept in `area`, which is what
  // lets the redraw at the end of the test start from the area alone.
  const std::function<void(const std::string&)> sink = MessageSink(area, [&] { return Size(); });
  Draw(screen, [&] { sink("Starting game. Please standby..."); });
  EXPECT_EQ(RowsBelowField(screen), Below(screen, {"Starting game. Please standby..."}));

  std::vector<std::string> sent = {"Starting game. Please standby..."};
  for (int i = 1; i <= 30; ++i) {
    sent.push_back("Message " + std::to_string(i) + ".");
    Draw(screen, [&] { sink(sent.back()); });
  }
  const std::size_t rows = static_cast<std::size_t>(Rows() - 20);
  // With 31 messages sent, a terminal of 25 rows keeps the last five, "Message 26." to "Message
  // 30.". The iterator arithmetic needs no more rows below the field than messages sent, so a size
  // of more than 51 rows would need a longer loop above.
  EXPECT_EQ(RowsBelowField(screen), std::vector<std::string>(sent.end() - rows, sent.end()));
  ExpectedFrame(kMidfieldColumn).ExpectOn(screen);

  Screen redrawn = NewScreen();  // after a resize, say: the same lines from the area
  Draw(redrawn, [&] { DrawMessageScreen(Size(), area); });
  ExpectSameScreen(redrawn, screen);
}

TEST_P(ScreensTest, MessagesStayOnTheirRowWhenTheyAreLong) {
  Screen screen = NewScreen();
  MessageArea area;
  Draw(screen, [&] { DrawMessageScreen(Size(), area); });
  // Wrapped at 80 columns, 500 characters would fill seven rows and push the next message far
  // down. The message is cut to one less than the width instead, so the next one lands on row 21.
  Draw(screen, [&] { ShowMessage(area, Size(), std::string(500, 'm')); });
  Draw(screen, [&] { ShowMessage(area, Size(), "There are 3 games in progress."); });
  EXPECT_EQ(screen.TrimmedRow(20), std::string(static_cast<std::size_t>(Size().columns - 1), 'm'));
  EXPECT_EQ(screen.TrimmedRow(21), "There are 3 games in progress.");
}

// Counts down, so the first field of each entry falls: Games(3) gives 9, 6, 3. The score text
// carries `i`, which makes the entries differ from one another.
std::vector<GameLine> Games(int count) {
  std::vector<GameLine> games;
  for (int i = count; i >= 1; --i) {  // listed in no order
    games.push_back({i * 3, "Hawks " + std::to_string(i) + ", Pioneers 5.  ", 2, "7:30",
                     i * 100LL, true});
  }
  return games;
}

// `first` and `highlighted` are indexes into the reversed, ascending list, not game numbers. The
// notice, the typed text and the cursor keep their defaults until a test sets them.
GameChoiceView ChoiceView(int games, int first, int highlighted) {
  GameChoiceView view;
  view.heading = {"There are " + std::to_string(games) + " games in progress."};
  const std::vector<GameLine> listed = Games(games);
  // Reversing puts the lowest game first. Both iterators must come from the same vector, which is
  // why the list is held in `listed` instead of calling Games twice.
  view.games.assign(listed.rbegin(), listed.rend());
  view.firstShown = first;
  view.highlighted = highlighted;
  return view;
}

// A screen of its own: the count line on row 0, the games from the first shown on every
// row down to the notice's, the highlighted one in the marker's colours, the prompt with
// the typed text on the last row.
TEST_P(ScreensTest, FindAGameShowsTheCountTheListAndThePromptOnTheLastRow) {
  GameChoiceView view = ChoiceView(30, 4, 6);
  view.notice = "Not a game number: abc";
  view.typed = "17";
  view.cursor = 1;
  Screen screen = NewScreen();
  Draw(screen, [&] { DrawGameChoiceScreen(Size(), view); });
  // The count, the notice and the prompt take one row each, leaving 19 list rows on a terminal of
  // 22. From index 4 on there are 26 games to show, so a taller list ends in blank rows.
  const int listRows = Rows() - 3;
  EXPECT_EQ(GameChoiceListRows(Size(), view), listRows);
  EXPECT_EQ(screen.TrimmedRow(0), "There are 30 games in progress.");
  for (int row = 0; row < listRows; ++row) {
    const std::size_t index = 4 + static_cast<std::size_t>(row);
    EXPECT_EQ(screen.TrimmedRow(1 + row),
              index < view.games.size() ? GameLineText(view.games[index]) : "") << row;
  }
  // Index 6 with index 4 shown first is the third list row, hence screen row 1 + 2. The row above
  // it must keep the normal colour.
  EXPECT_EQ(screen.Colour(70, 1 + 2), testsupport::kMarkerColour);
  EXPECT_EQ(screen.Colour(0, 1 + 1), kNormalColour);
  EXPECT_EQ(screen.TrimmedRow(Rows() - 2), "Not a game number: abc");
  EXPECT_EQ(screen.TrimmedRow(Rows() - 1), "Enter the game # you wish to view: 17");
  // The prompt with its trailing space is 35 characters long, so the typed text starts at column
  // 35 and a cursor of 1 stands on the 7 of "17".
  EXPECT_EQ(screen.CursorColumn(), 36);
  EXPECT_EQ(screen.CursorRow(), Rows() - 1);
}

TEST_P(ScreensTest, FindAGameWithFewGamesLeavesTheRowsBelowThemBlank) {
  Screen screen = NewScreen();
  GameChoiceView view = ChoiceView(2, 0, -1);
  Draw(screen, [&] { DrawGameChoiceScreen(Size(), view); });
  EXPECT_EQ(screen.TrimmedRow(1), GameLineText(view.games[0]));
  EXPECT_EQ(screen.TrimmedRow(2), GameLineText(view.games[1]));
  // With no notice set, its row must be blank too, so the loop runs right down to the row above
  // the prompt.
  for (int row = 3; row < Rows() - 1; ++row) EXPECT_EQ(screen.TrimmedRow(row), "") << row;
  EXPECT_EQ(screen.TrimmedRow(Rows() - 1), "Enter the game # you wish to view:");
}

// Every screen, drawn for a size.
struct NamedDraw {
  const char* name;
  std::function<void(ScreenSize)> draw;
};

std::vector<NamedDraw> EveryScreen() {
  // Static, so that the lambda for the message screen can use it without a capture and after this
  // function has returned. The readings below are locals, so the lambdas that need them capture
  // copies.
  static MessageArea messages = [] {
    MessageArea area;
    for (int i = 0; i < 8; ++i) area.Add("Message " + std::to_string(i));
    return area;
  }();
  ScoreboardReading reading;
  // An unbroken text of 3000 characters far exceeds the 400 cells below the field at 80x25, so
  // there the drawing has to stop by itself before the last cell.
  reading.state = {.quarter = 2, .score = "7 to 3.  ", .clock = "14:52",
                   .playText = std::string(3000, 'p')};
  reading.bigPlay = BigPlay::kFumble;
  CatchUpReading catchUp;
  catchUp.bigPlays.push_back({1, "3:10", BigPlay::kTouchdown, "Hawks", "Number 22 runs 40 yards.",
                              "Hawks 6, Pioneers 0"});
  catchUp.latestPlays = {"One.", "Two.", "Three."};
  return {
      {"scoreboard", [=](ScreenSize s) { DrawScoreboardScreen(reading, s, {StatusKind::kGameEnded, 0, ""}); }},
      {"menu", [](ScreenSize s) { DrawMainMenu(s); }},
      {"menu with message", [](ScreenSize s) { DrawMainMenu(s, true); }},
      {"host", [=](ScreenSize s) { DrawHostScreen(reading, s, 3, {StatusKind::kPublished, 4, ""}); }},
      {"messages", [](ScreenSize s) { DrawMessageScreen(s, messages); }},
      {"find a game", [](ScreenSize s) { DrawGameChoiceScreen(s, ChoiceView(9, 0, 2)); }},
      {"about", [](ScreenSize s) { DrawAboutScreen(s); }},
      {"catch-up", [=](ScreenSize s) { DrawCatchUpScreen(s, reading.state, catchUp); }},
  };
}

// Fills every cell but the last with a character in odd colours.
void FillWithJunk(Screen& screen) {
  // The colours are set and not reset afterwards, so the next drawing starts with them active. A
  // screen that relied on the terminal's default colours would come out bright yellow on magenta.
  std::string junk = "\x1b[93;45m";
  for (int row = 0; row < screen.rows(); ++row) {
    // The last row is filled one cell short, because writing the bottom right cell could make a
    // terminal wrap and scroll.
    const int width = screen.columns() - (row == screen.rows() - 1 ? 1 : 0);
    junk += "\x1b[" + std::to_string(row + 1) + ";1H" + std::string(static_cast<std::size_t>(width), '#');
  }
  screen.Feed(junk);
}

TEST_P(ScreensTest, EveryScreenIsTheSameWhateverWasOnTheScreenBefore) {
  for (const NamedDraw& screenDraw : EveryScreen()) {
    SCOPED_TRACE(screenDraw.name);
    Screen fresh = NewScreen();
    Draw(fresh, [&] { screenDraw.draw(Size()); });
    Screen used = NewScreen();
    FillWithJunk(used);
    Draw(used, [&] { screenDraw.draw(Size()); });
    ExpectSameScreen(used, fresh);
    // The cursor is compared separately because equal cells and colours say nothing about where
    // the next output would land.
    EXPECT_EQ(used.CursorColumn(), fresh.CursorColumn());
    EXPECT_EQ(used.CursorRow(), fresh.CursorRow());
    EXPECT_EQ(fresh.Char(Size().columns - 1, Rows() - 1), ' ');
  }
}

// A terminal smaller than 80x22 and how the message lies on it.
struct SmallCase {
  ScreenSize size;
  std::vector<std::string> rows;
};

TEST(TooSmallScreen, EveryScreenSaysSoInsteadCutToTheTerminal) {
  // 79x40 and 80x21 each miss the limit by one, in one direction only. The message wraps at spaces
  // and may fill a row completely: "terminal of at least" is exactly 20 wide. A word wider than
  // the terminal is split, as in "Gridca" and "ster", and whatever passes the last row is dropped.
  const std::vector<SmallCase> cases = {
      {{70, 20}, {"Gridcaster needs a terminal of at least 80x22 (this one is 70x20)."}},
      {{79, 40}, {"Gridcaster needs a terminal of at least 80x22 (this one is 79x40)."}},
      {{80, 21}, {"Gridcaster needs a terminal of at least 80x22 (this one is 80x21)."}},
      {{40, 10}, {"Gridcaster needs a terminal of at least", "80x22 (this one is 40x10)."}},
      {{20, 5},
       {"Gridcaster needs a", "terminal of at least", "80x22 (this one is", "20x5)."}},
      {{12, 3}, {"Gridcaster", "needs a", "terminal of"}},
      {{6, 2}, {"Gridca", "ster"}},
  };
  for (const SmallCase& c : cases) {
    for (const NamedDraw& screenDraw : EveryScreen()) {
      SCOPED_TRACE(std::to_string(c.size.columns) + "x" + std::to_string(c.size.rows) + " " +
                   screenDraw.name);
      Screen screen(c.size.rows, c.size.columns);
      // The junk makes the blank rows meaningful: they pass only if the message screen clears what
      // was there, colours included.
      FillWithJunk(screen);
      Draw(screen, [&] { screenDraw.draw(c.size); });
      for (int row = 0; row < c.size.rows; ++row) {
        const std::size_t line = static_cast<std::size_t>(row);
        EXPECT_EQ(screen.TrimmedRow(row), line < c.rows.size() ? c.rows[line] : "") << row;
        for (int column = 0; column < c.size.columns; ++column)
          EXPECT_EQ(screen.Colour(column, row), kNormalColour) << column << " " << row;
      }
    }
  }
}

// A 1x1 terminal has just the bottom right cell, which must stay blank. The sizes with a zero or
// negative side are checked on the raw output instead of an emulated screen: the program's name
// occurs in both the menu and the too-small message, so its absence rules out either.
TEST(TooSmallScreen, ATerminalOfOneCellOrNoneGetsNothing) {
  Screen screen(1, 1);
  Draw(screen, [] { DrawTooSmallScreen({1, 1}); });
  EXPECT_EQ(screen.Char(0, 0), ' ');
  for (const ScreenSize size : {ScreenSize{0, 0}, ScreenSize{-3, 5}, ScreenSize{80, -1}}) {
    const std::string output = CaptureOutput([&] { DrawMainMenu(size); });
    EXPECT_EQ(output.find("Gridcaster"), std::string::npos) << output;
  }
}

}  // namespace
