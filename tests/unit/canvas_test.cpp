// The canvas that every screen is composed on, and how it is written: texts clipped to
// their row, only printable bytes in the cells, the screen's last cell never written, no
// line end that could scroll, and rows drawn again over what the screen showed.
#include <gtest/gtest.h>

#include <string>

#include "display/canvas.h"
#include "display/colour_roles.h"
#include "platform/console.h"
#include "support/screen.h"

namespace {

using testsupport::CaptureOutput;
using testsupport::kFrameColour;
using testsupport::kNormalColour;
using testsupport::Screen;

constexpr unsigned char kFrame = colours::kFrame;
constexpr unsigned char kNormal = platform::kAttributeNormal;

std::string RowOf(const Canvas& canvas, int row) {
  std::string text;
  for (int c = 0; c < canvas.Columns(); ++c) text.push_back(canvas.At(c, row));
  return text;
}

TEST(Canvas, PutKeepsPrintableBytesAndClipsAtTheRowsEnd) {
  Canvas canvas({10, 3});
  EXPECT_EQ(canvas.Put(2, 0, "ab\x1b[1m\r\n\tc\x7f\x80\xff", kFrame), 8);
  EXPECT_EQ(RowOf(canvas, 0), "  ab[1mc  ");
  EXPECT_EQ(canvas.Put(6, 1, "0123456789", kFrame), 10);
  EXPECT_EQ(RowOf(canvas, 1), "      0123");
  EXPECT_EQ(canvas.Put(0, 1, "xyz", kFrame, 2), 2);
  EXPECT_EQ(RowOf(canvas, 1), "xy    0123");
  EXPECT_EQ(canvas.Put(-2, 2, "abcd", kFrame), 2);
  EXPECT_EQ(RowOf(canvas, 2), "cd        ");
  EXPECT_EQ(canvas.AttributeAt(0, 2), kFrame);
  EXPECT_EQ(canvas.AttributeAt(2, 2), kNormal);
}

TEST(Canvas, TheLastCellOfTheLastRowIsNeverWritten) {
  Canvas canvas({10, 3});
  canvas.Put(0, 2, "0123456789", kFrame);
  EXPECT_EQ(RowOf(canvas, 2), "012345678 ");
  EXPECT_EQ(canvas.Room(9, 2), 0);
  EXPECT_EQ(canvas.Room(9, 1), 1);
  canvas.Put(9, 2, "x", kFrame);
  EXPECT_EQ(canvas.At(9, 2), ' ');
}

TEST(Canvas, OutsideTheCanvasNothingIsPut) {
  Canvas canvas({10, 3});
  EXPECT_EQ(canvas.Put(0, 3, "abc", kFrame), 0);
  EXPECT_EQ(canvas.Put(0, -1, "abc", kFrame), 0);
  EXPECT_EQ(canvas.Put(12, 0, "abc", kFrame), 12);
  EXPECT_EQ(canvas.At(20, 20), ' ');
  for (int row = 0; row < 3; ++row) EXPECT_EQ(RowOf(canvas, row), std::string(10, ' '));
}

TEST(Canvas, AHugeTerminalIsCappedAndATinyOneHoldsNothing) {
  const Canvas huge({1 << 30, 1 << 30});
  EXPECT_EQ(huge.Columns(), Canvas::kMaxColumns);
  EXPECT_EQ(huge.Rows(), Canvas::kMaxRows);
  Canvas none({-4, 0});
  EXPECT_EQ(none.Put(0, 0, "abc", kFrame), 0);
  EXPECT_EQ(CaptureOutput([&] { DrawCanvas(none); }).find("abc"), std::string::npos);
}

// A canvas with every cell it may hold filled, rows in alternating colours.
Canvas Full(int columns, int rows) {
  Canvas canvas({columns, rows});
  for (int row = 0; row < rows; ++row) {
    canvas.Put(0, row, std::string(static_cast<std::size_t>(columns), static_cast<char>('a' + row)),
               row % 2 ? kFrame : kNormal);
  }
  canvas.PlaceCursor(3, 1);
  return canvas;
}

TEST(DrawCanvas, AFullCanvasFillsTheScreenWithoutScrolling) {
  const Canvas canvas = Full(12, 4);
  Screen screen(4, 12);
  screen.Feed("\x1b[31;44m");  // colours left in effect by whatever ran before
  screen.Feed(CaptureOutput([&] { DrawCanvas(canvas); }));
  EXPECT_EQ(screen.ScrolledRows(), 0);
  EXPECT_EQ(screen.Row(0), std::string(12, 'a'));
  EXPECT_EQ(screen.Row(1), std::string(12, 'b'));
  EXPECT_EQ(screen.Row(3), std::string(11, 'd') + " ");
  EXPECT_EQ(screen.Colour(0, 0), kNormalColour);
  EXPECT_EQ(screen.Colour(11, 1), kFrameColour);
  EXPECT_EQ(screen.Colour(11, 3), kNormalColour);  // the free last cell, cleared
  EXPECT_EQ(screen.CursorColumn(), 3);
  EXPECT_EQ(screen.CursorRow(), 1);
  // Text written next comes in the normal colours.
  screen.Feed(CaptureOutput([] { std::cout << "z"; }));
  EXPECT_EQ(screen.Colour(3, 1), kNormalColour);
}

TEST(DrawCanvas, NoLineEndFollowsAFullRowOrTheLastRow) {
  const std::string output = CaptureOutput([] { DrawCanvas(Full(12, 4)); });
  EXPECT_EQ(output.find(std::string(12, 'a') + "\n"), std::string::npos);
  EXPECT_EQ(output.substr(output.rfind(std::string(11, 'd'))).find('\n'), std::string::npos);

  Canvas shortRows({12, 4});
  shortRows.Put(0, 0, "top", kNormal);
  shortRows.Put(0, 3, "bottom", kNormal);
  const std::string drawn = CaptureOutput([&] { DrawCanvas(shortRows); });
  EXPECT_NE(drawn.find("top\n"), std::string::npos);  // plain text keeps its rows apart
  EXPECT_EQ(drawn.find("bottom\n"), std::string::npos);
}

TEST(DrawCanvasRows, RowsAreDrawnOverWhatWasThereAndTheOthersStay) {
  Screen screen(4, 12);
  screen.Feed(CaptureOutput([] { DrawCanvas(Full(12, 4)); }));
  Canvas canvas({12, 4});
  canvas.Put(2, 1, "new", kFrame);
  canvas.Put(0, 3, "last", kNormal);
  screen.Feed(CaptureOutput([&] { DrawCanvasRows(canvas, 1, 3); }));
  EXPECT_EQ(screen.ScrolledRows(), 0);
  EXPECT_EQ(screen.Row(0), std::string(12, 'a'));
  EXPECT_EQ(screen.Row(1), "  new      b");  // the last cell of a row is written only when used
  EXPECT_EQ(screen.Row(2), std::string(11, ' ') + "c");
  EXPECT_EQ(screen.Row(3), "last        ");
  EXPECT_EQ(screen.Colour(0, 1), kNormalColour);
  EXPECT_EQ(screen.Colour(2, 1), kFrameColour);
}

TEST(Printable, KeepsPrintableBytesUpToTheWidth) {
  EXPECT_EQ(Printable("a\x1b[b\r\nc\x7f\xc3\xa9" "d", 10), "a[bcd");
  EXPECT_EQ(Printable("abcdef", 3), "abc");
  EXPECT_EQ(Printable("abc", 0), "");
}

}  // namespace
