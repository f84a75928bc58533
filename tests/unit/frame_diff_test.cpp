// The pieces that turn one frame into the next: nothing for an unchanged frame, a piece per
// changed stretch of a row and attribute, short gaps taken along, and a row's closing
// blanks erased.
#include <gtest/gtest.h>

#include <vector>

#include "display/canvas.h"
#include "display/colour_roles.h"
#include "display/frame_diff.h"
#include "platform/console.h"

namespace {

// Builds pairs of small canvases and checks the list of FramePiece that ChangedPieces returns for
// the step from the first to the second. A piece covers the columns from its start up to, but not
// including, its end. The last two arguments are the first and last row to compare, both included,
// so 0, 0 looks at the top row alone.
constexpr unsigned char kFrame = colours::kFrame;
constexpr unsigned char kNormal = platform::kAttributeNormal;

Canvas Filled(const char* row0, const char* row1) {
  Canvas canvas({20, 3});
  canvas.Put(0, 0, row0, kNormal);
  canvas.Put(0, 1, row1, kNormal);
  return canvas;
}

// Compares all five fields; one left out here would go unchecked in every test that compares whole
// pieces.
bool operator==(const FramePiece& a, const FramePiece& b) {
  return a.row == b.row && a.column == b.column && a.end == b.end &&
         a.attribute == b.attribute && a.erase == b.erase;
}

TEST(ChangedPieces, AnUnchangedFrameNeedsNothing) {
  const Canvas a = Filled("Hawks 7", "Play 1");
  EXPECT_TRUE(ChangedPieces(a, a, 0, 2).empty());
}

TEST(ChangedPieces, OnlyTheChangedCellsAreWritten) {
  const Canvas before = Filled("Hawks 7, Rams 3", "Play 1");
  const Canvas after = Filled("Hawks 9, Rams 3", "Play 2");
  const std::vector<FramePiece> pieces = ChangedPieces(before, after, 0, 2);
  ASSERT_EQ(pieces.size(), 2u);
  // The inner parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_TRUE((pieces[0] == FramePiece{0, 6, 7, kNormal, false}));
  EXPECT_TRUE((pieces[1] == FramePiece{1, 5, 6, kNormal, false}));
}

TEST(ChangedPieces, ShortGapsAreTakenAlongAndLongOnesAreNot) {
  const Canvas before = Filled("abcdefghijklmnop", "");
  const std::vector<FramePiece> near = ChangedPieces(before, Filled("Xbcdefghijklmnop", ""), 0, 0);
  ASSERT_EQ(near.size(), 1u);
  // Two unchanged cells between changes at columns 0 and 3 are rewritten to make one piece; the
  // nine between columns 0 and 10 below are not.
  const std::vector<FramePiece> joined =
      ChangedPieces(before, Filled("XbcXefghijklmnop", ""), 0, 0);
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_TRUE((joined[0] == FramePiece{0, 0, 4, kNormal, false}));
  const std::vector<FramePiece> apart =
      ChangedPieces(before, Filled("XbcdefghijXlmnop", ""), 0, 0);
  EXPECT_EQ(apart.size(), 2u);
}

TEST(ChangedPieces, ARowThatNowEndsInBlanksIsErasedThere) {
  const Canvas before = Filled("Play 12: a long run", "");
  const Canvas after = Filled("Play 13", "");
  const std::vector<FramePiece> pieces = ChangedPieces(before, after, 0, 0);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_TRUE((pieces[0] == FramePiece{0, 6, 7, kNormal, false}));
  // The erasing piece runs to the canvas width of 20, although the old text ended at column 18.
  EXPECT_TRUE((pieces[1] == FramePiece{0, 7, 20, kNormal, true}));
}

TEST(ChangedPieces, AnAttributeChangeIsAChange) {
  Canvas before({20, 3});
  Canvas after({20, 3});
  before.Put(0, 0, "ball", kNormal);
  after.Put(0, 0, "ball", kFrame);
  const std::vector<FramePiece> pieces = ChangedPieces(before, after, 0, 2);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_TRUE((pieces[0] == FramePiece{0, 0, 4, kFrame, false}));
}

}  // namespace
