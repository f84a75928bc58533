// The big-play banners and the down-and-distance panel as drawn, read back through a
// terminal emulator: each banner's place on row 10 and the cursor it leaves, and the
// panel's lines at the cursor for every kind of reading.
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "display/big_play_banner.h"
#include "display/down_and_distance_panel.h"
#include "platform/console.h"
#include "support/screen.h"

namespace {

using testsupport::CaptureOutput;
using testsupport::Screen;

struct BannerCase {
  BigPlay bigPlay;
  int column;
  std::string text;
};

TEST(BigPlayBanner, DrawsEachBannerOnRowTen) {
  const std::vector<BannerCase> cases = {
      {BigPlay::kTouchdown, 31, "!!!!TOUCHDOWN!!!!"},
      {BigPlay::kFieldGoal, 34, "FIELD GOAL!"},
      {BigPlay::kInterception, 33, "INTERCEPTION!"},
      {BigPlay::kFumble, 41, "FUMBLE!"},
      {BigPlay::kSafety, 36, "SAFETY!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Screen screen;
    bool none = true;
    screen.Feed(CaptureOutput([&] {
      platform::SetCursorPosition(2, 3);
      none = ShowBigPlay(c.bigPlay);
    }));
    EXPECT_FALSE(none);
    EXPECT_EQ(screen.TrimmedRow(10), std::string(c.column, ' ') + c.text);
    EXPECT_EQ(screen.CursorColumn(), 0);
    EXPECT_EQ(screen.CursorRow(), 11);
  }
}

TEST(BigPlayBanner, NoBigPlayDrawsNothing) {
  bool none = false;
  EXPECT_EQ(CaptureOutput([&] { none = ShowBigPlay(std::nullopt); }), "");
  EXPECT_TRUE(none);
}

struct PanelCase {
  DownAndDistance reading;
  std::vector<std::string> rows;  // from the row below the cursor on
};

TEST(DownAndDistancePanel, DrawsItsLinesAtTheCursor) {
  const std::vector<PanelCase> cases = {
      {{1, "10"}, {"  Down", "  1st", "", "  Dist", "   10"}},
      {{2, " 7"}, {"  Down", "  2nd", "", "  Dist", "    7"}},
      {{3, " 2"}, {"  Down", "  3rd", "", "  Dist", "    2"}},
      {{4, "GOAL"}, {"  Down", "  4th", "", "  Dist", "  GOAL"}},
      {{4, ""}, {"  Down", "  4th", "", "  Dist", ""}},
      // No down left after the "!": no ordinal and no empty line under it.
      {{0, ""}, {"  Down", "  Dist", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows.back());
    Screen screen;
    screen.Feed(CaptureOutput([&] {
      std::cout << "above" << std::endl;
      DrawDownAndDistance(c.reading);
    }));
    EXPECT_EQ(screen.TrimmedRow(1), "");  // the leading line end
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(screen.TrimmedRow(2 + static_cast<int>(i)), c.rows[i]) << "line " << i;
    }
    EXPECT_EQ(screen.CursorColumn(), 0);
    EXPECT_EQ(screen.CursorRow(), 2 + static_cast<int>(c.rows.size()));
  }
}

}  // namespace
