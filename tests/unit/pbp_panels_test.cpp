// The down-and-distance panel and the big-play banners, as printed: the panel's lines
// for the worked plays and for texts of unexpected shape, and each banner with the
// cursor move that places it on row 10.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "pbp/big_play.h"
#include "pbp/down_and_distance.h"
#include "pbp/log_reader.h"
#include "platform/console.h"

namespace {

// Collects what is written to std::cout while it lives.
class CoutCapture {
 public:
  CoutCapture() : saved_(std::cout.rdbuf(captured_.rdbuf())) {}
  ~CoutCapture() { std::cout.rdbuf(saved_); }
  CoutCapture(const CoutCapture&) = delete;
  CoutCapture& operator=(const CoutCapture&) = delete;
  std::string Text() const { return captured_.str(); }

 private:
  std::ostringstream captured_;
  std::streambuf* saved_;
};

std::string Panel(const std::string& playText) {
  CoutCapture capture;
  DrawDownAndDistance(playText);
  return capture.Text();
}

struct PanelCase {
  std::string playText;
  std::string panel;
};

TEST(PbpDownAndDistance, PrintsTheWorkedPanels) {
  const std::vector<PanelCase> cases = {
      {"The pass is caught for 12 yards.\nFirst down!\nFirst and 10 yards.\n",
       "\n  Down\n  1st\n\n  Dist\n   10\n"},
      {"The run gains 3 yards.\nThird and 2 yards.\n", "\n  Down\n  3rd\n\n  Dist\n    2\n"},
      {"The run gains 1 yard.\nFourth and goal from the 3.\n",
       "\n  Down\n  4th\n\n  Dist\n  GOAL\n"},
      {"The run gains 3 yards.\nSecond and 7 yards.\n", "\n  Down\n  2nd\n\n  Dist\n    7\n"},
      {"Incomplete.\nFourth and 12 yards.\n", "\n  Down\n  4th\n\n  Dist\n   12\n"},
      // "First" is looked for before "Second", wherever the two stand.
      {"Second effort.\nFirst and 10 yards.\n", "\n  Down\n  1st\n\n  Dist\n   10\n"},
      {"Officials timeout. Waiting for game...", ""},
      {"", ""},
      {"first and 10 yards.\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playText);
    EXPECT_EQ(Panel(c.playText), c.panel);
  }
}

// Texts that break the panel's expected shape get an empty distance; the other lines
// are printed as always and nothing is read outside the text.
TEST(PbpDownAndDistance, UnexpectedShapesGiveAnEmptyDistance) {
  const std::vector<PanelCase> cases = {
      {"First down!", "\n  Down\n  Dist\n   \n"},
      {"Fourth", "\n  Down\n  4th\n\n  Dist\n   \n"},
      {"Third down\n", "\n  Down\n  3rd\n\n  Dist\n   \n"},  // no "and"
      {"First and", "\n  Down\n  1st\n\n  Dist\n   \n"},     // nothing after the prefix
      {"First and 1\n", "\n  Down\n  1st\n\n  Dist\n   \n"}, // fewer than eight left
      {"First down! and 4 to go", "\n  Down\n  Dist\n   \n"},  // "and" too near the start
      {"Second!\n", "\n  Down\n  Dist\n   \n"},
      // Without its final newline the text is one short: the window ends before the 9.
      {"First and 9 yards.", "\n  Down\n  1st\n\n  Dist\n    \n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playText);
    EXPECT_EQ(Panel(c.playText), c.panel);
  }
}

TEST(PbpDownAndDistance, SurvivesEveryCutOfAPlayText) {
  const std::string text = "The pass is caught for 12 yards.\nFirst down!\nSecond and 10 yards.\n";
  for (std::size_t begin = 0; begin <= text.size(); ++begin) {
    for (std::size_t length = 0; begin + length <= text.size(); ++length) {
      Panel(text.substr(begin, length));
    }
  }
}

struct BannerCase {
  std::string playText;
  std::string output;  // the cursor move and the banner line, or nothing
};

std::string At(int column, int row) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

TEST(PbpBigPlay, PrintsTheFirstBigPlayOnRowTen) {
  const std::vector<BannerCase> cases = {
      {"Touchdown! The run goes 40 yards.", At(31, 10) + "!!!!TOUCHDOWN!!!!\n"},
      {"The 30 yard field goal is good.", At(34, 10) + "FIELD GOAL!\n"},
      {"Third and goal.\nThe run makes a good gain.", At(34, 10) + "FIELD GOAL!\n"},
      {"The kick is no good. That was a field goal try.", At(34, 10) + "FIELD GOAL!\n"},
      {"The pass is intercepted at the 30.", At(33, 10) + "INTERCEPTION!\n"},
      {"An interception!", At(33, 10) + "INTERCEPTION!\n"},
      {"He fumbles, fumble recovered.", At(41, 10) + "FUMBLE!\n"},
      {"Touchdown after a fumble.", At(31, 10) + "!!!!TOUCHDOWN!!!!\n"},
      {"TOUCHDOWN! touchdown!", ""},
      {"Fumble!", ""},
      {"Intercepted!", ""},
      {"The extra point is good.", ""},
      {"", ""},
      {kWaitingText, ""},
  };
  platform::ForceEscapes(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playText);
    CoutCapture capture;
    const bool none = ShowBigPlay(c.playText);
    EXPECT_EQ(capture.Text(), c.output);
    EXPECT_EQ(none, c.output.empty());
  }
  platform::ForceEscapes(false);
}

}  // namespace
