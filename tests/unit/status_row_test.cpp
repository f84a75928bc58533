// The status on row 1 of the scoreboard and the host screen: its texts, its place (ending
// at column 78 in the field's colours, every other cell as it was), and a status drawn
// again on its own over the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/host_screen.h"
#include "display/scoreboard.h"
#include "display/status_row.h"
#include "support/expected_frame.h"
#include "support/screen.h"
#include "support/screen_sizes.h"

namespace {

using testsupport::CaptureOutput;
using testsupport::ExpectedFrame;
using testsupport::Screen;

// The text doubles as the label of a failure, so the cases need no names of their own.
struct TextCase {
  Status status;
  std::string text;
};

// The cases sit on both sides of each change of wording: 59 and 60 seconds, 599 and 600. Minutes
// are rounded down, so 199 s gives 3 min and 14 * 60 + 59 s gives 14. A negative age counts as 0.
// An empty detail drops the brackets along with it.
TEST(StatusText, SaysWhatHappenedAndHowLongAgo) {
  const std::vector<TextCase> cases = {
      {{StatusKind::kNone, 0, ""}, ""},
      {{StatusKind::kUpdated, 0, ""}, "updated 0 s ago"},
      {{StatusKind::kUpdated, 12, ""}, "updated 12 s ago"},
      {{StatusKind::kUpdated, 59, ""}, "updated 59 s ago"},
      {{StatusKind::kUpdated, 60, ""}, "updated 1 min ago"},
      {{StatusKind::kUpdated, 199, ""}, "updated 3 min ago"},
      {{StatusKind::kUpdated, 599, ""}, "updated 9 min ago"},
      {{StatusKind::kUpdated, 600, ""}, "no change for 10 min"},
      {{StatusKind::kUpdated, 14 * 60 + 59, ""}, "no change for 14 min"},
      {{StatusKind::kUpdated, -30, ""}, "updated 0 s ago"},  // a server clock ahead of ours
      {{StatusKind::kGameEnded, 0, ""}, "game ended"},
      {{StatusKind::kWaitingForHost, 0, ""}, "waiting for the host"},
      {{StatusKind::kServerUnreachable, 0, "timed out"}, "server unreachable (timed out)"},
      {{StatusKind::kServerUnreachable, 0, "connection lost"},
       "server unreachable (connection lost)"},
      {{StatusKind::kServerUnreachable, 0, "refused"}, "server unreachable (refused)"},
      {{StatusKind::kServerUnreachable, 0, ""}, "server unreachable"},
      {{StatusKind::kPublished, 4, ""}, "published 4 s ago"},
      {{StatusKind::kPublished, 3 * 60, ""}, "published 3 min ago"},
      {{StatusKind::kUploadFailed, 0, "connection lost"},
       "upload failed (connection lost), trying again"},
      {{StatusKind::kUploadFailed, 0, ""}, "upload failed, trying again"},
      {{StatusKind::kWaitingForPlayLog, 0, ""}, "waiting for play.log in this folder"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(StatusText(c.status), c.text) << c.text;
}

// The parameter is the terminal size, so each TEST_P below runs once for every size in kEverySize.
class StatusRowTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  // Screen takes rows first, while a ScreenSize is written columns first, as in {80, 25}; swapping
  // them would still compile.
  Screen NewScreen() const { return Screen(GetParam().rows, GetParam().columns); }

  // Feeds the captured output to the given screen without clearing it, so a second call draws over
  // the first, as on a real terminal. A scrolled row would mean that the drawing ran past the last
  // cell and shifted everything.
  void Draw(Screen& screen, const std::function<void()>& draw) const {
    screen.Feed(CaptureOutput(draw));
    EXPECT_EQ(screen.ScrolledRows(), 0);
  }
};

INSTANTIATE_TEST_SUITE_P(Sizes, StatusRowTest, ::testing::ValuesIn(testsupport::kEverySize),
                         testsupport::SizeName);

TEST_P(StatusRowTest, EndsAtColumnSeventyEightOnTheFieldsBlankRow) {
  for (const Status& status : {Status{StatusKind::kPublished, 4, ""},
                               Status{StatusKind::kUploadFailed, 0, "connection lost"},
                               Status{StatusKind::kWaitingForPlayLog, 0, ""}}) {
    Screen screen = NewScreen();
    Draw(screen, [&] { DrawHostScreen(ReadingWithoutLog(), GetParam(), 7, status); });
    const std::string text = StatusText(status);
    // Text takes column, row and length. "published 4 s ago" has 17 characters, so 62 blanks come
    // first and the text fills columns 62 to 78.
    EXPECT_EQ(screen.Text(0, 1, 79), std::string(79 - text.size(), ' ') + text);
    for (int c = 0; c < 79; ++c) EXPECT_EQ(screen.Colour(c, 1), testsupport::kFrameColour) << c;
  }
}

// Draws the same reading twice, with and without a status, and uses the plain screen as the
// reference for the other rows.
TEST_P(StatusRowTest, OnTheScoreboardOnlyRowOneChanges) {
  ScoreboardReading reading;
  reading.state.playText = "The run gains 4 yards.";
  Screen without = NewScreen();
  Draw(without, [&] { DrawScoreboardScreen(reading, GetParam()); });
  Screen with = NewScreen();
  const Status status{StatusKind::kServerUnreachable, 0, "timed out"};
  Draw(with, [&] { DrawScoreboardScreen(reading, GetParam(), status); });

  const std::string text = "server unreachable (timed out)";
  // Compares the full width: the 30 characters fill columns 49 to 78, and everything from column
  // 79 on must be blank, also on wider terminals.
  EXPECT_EQ(with.Row(1), std::string(79 - text.size(), ' ') + text +
                             std::string(GetParam().columns - 79, ' '));
  for (int c = 0; c < 79; ++c) EXPECT_EQ(with.Colour(c, 1), testsupport::kFrameColour) << c;
  for (int row = 0; row < GetParam().rows; ++row) {
    if (row == 1) continue;
    EXPECT_EQ(with.Row(row), without.Row(row)) << "row " << row;
  }
}

// The old status has 28 characters and the new one 16, so the redraw must also blank columns 51 to
// 62, or the start of the old text would remain. The expected screen is drawn in one go with the
// new status.
TEST_P(StatusRowTest, DrawnAgainAloneReplacesTheLastStatusAndNothingElse) {
  ScoreboardReading reading;
  reading.state.playText = "The run gains 4 yards.";
  Screen screen = NewScreen();
  Draw(screen, [&] {
    DrawScoreboardScreen(reading, GetParam(), {StatusKind::kServerUnreachable, 0, "refused"});
  });
  Screen expected = NewScreen();
  Draw(expected, [&] { DrawScoreboardScreen(reading, GetParam(), {StatusKind::kUpdated, 12, ""}); });

  // Goes to the screen that already holds the scoreboard; DrawStatusRow has to place itself and
  // leave the other cells alone.
  Draw(screen, [&] { DrawStatusRow(GetParam(), {StatusKind::kUpdated, 12, ""}); });
  for (int row = 0; row < GetParam().rows; ++row) {
    EXPECT_EQ(screen.Row(row), expected.Row(row)) << "row " << row;
    // Colours are compared cell by cell too, since equal text could hide a row repainted in the
    // wrong attribute.
    for (int c = 0; c < GetParam().columns; ++c)
      EXPECT_EQ(screen.Colour(c, row), expected.Colour(c, row)) << "column " << c << " row " << row;
  }
}

// With 200 characters of detail the text has 221, far beyond the row. It is cut at the end, so
// what happened stays readable and only the reason is shortened.
TEST(StatusRow, TooLongAStatusKeepsItsStartWithinTheRow) {
  Screen screen(25, 80);
  const Status status{StatusKind::kServerUnreachable, 0, std::string(200, 'r')};
  screen.Feed(CaptureOutput([&] { DrawHostScreen(ReadingWithoutLog(), {80, 25}, 3, status); }));
  EXPECT_EQ(screen.ScrolledRows(), 0);
  EXPECT_EQ(screen.Text(0, 1, 79), StatusText(status).substr(0, 79));
  // The last column stays blank; writing there could wrap the line on a terminal of 80 columns.
  EXPECT_EQ(screen.Char(79, 1), ' ');
  // The row below still shows the yard numbers, so nothing of the long text spilled over.
  EXPECT_EQ(screen.TrimmedRow(2), testsupport::kYardRow.substr(0, 65));
}

// The captured output must be entirely empty: even a lone cursor move or colour code would fail
// this.
TEST(StatusRow, NothingIsDrawnOnATerminalTooSmall) {
  EXPECT_EQ(CaptureOutput([] { DrawStatusRow({70, 20}, {StatusKind::kGameEnded, 0, ""}); }), "");
}

}  // namespace
