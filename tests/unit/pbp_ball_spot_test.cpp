// The yardage rule in both modes and the ball spot read from real log files: the worked
// plays, the order of the kick keywords, the one-time wrap into -49..50, and the readings
// of logs that lack parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pbp/scoreboard_reading.h"
#include "pbp/yardage.h"
#include "support/temp_dir.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteFile;

// The ball spot that a refresh reads from the named log.
int BallSpotOf(const std::string& fileName) { return ReadScoreboard(fileName, {}).ballSpot; }

struct YardLineCase {
  std::string text;
  int yardLine;
};

TEST(PbpYardage, ReadsTheYardLine) {
  const std::vector<YardLineCase> cases = {
      {"Second and 7 at their 35 yard line.", -35},
      {"First and 10 at the 45 yard line.", 45},
      {"Kick to the 35-yard line.", 35},
      {"He runs 4 yards.", 4},
      {"Gains a yard.", 0},
      {"A 100 yard return.", 0},  // a three-digit number reads as its last two digits
      {"A 105 yard return.", 5},
      {"At the 20 yard line, their ball.", -20},  // "their" anywhere counts
      {"Their 20 yard line.", 20},                // "Their" is not "their"
      {"No number here.", 0},
      {"The ball is at the ab yard line.", 0},
      {"", 0},
      // "yard" within the first three characters: read from the start of the text.
      {"7 yards to go.", 7},
      {"yards", 0},
      {"x yards", 0},
      {"12 yards.", 12},
      {"-5 yards", -5},
      {"at the\n9 yard line", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseYardage(c.text, YardageMode::YardLine), Yardage::Of(c.yardLine));
  }
}

struct PlayResultCase {
  std::string text;
  Yardage result;
};

TEST(PbpYardage, ReadsThePlayResult) {
  const Yardage extraPoint{Yardage::Kind::ExtraPoint, 0};
  const Yardage fieldGoal{Yardage::Kind::FieldGoal, 0};
  const Yardage kickoff{Yardage::Kind::Kickoff, 0};
  const std::vector<PlayResultCase> cases = {
      {"The run gains 4 yards.", Yardage::Of(4)},
      {"The quarterback is sacked for a loss of 7 yards.", Yardage::Of(-7)},
      {"The extra point is good.", extraPoint},
      {"The kicker kicks off into the end zone.", kickoff},
      {"The field goal attempt is no good.", fieldGoal},
      {"The extra point, then he kicks off.", extraPoint},  // "extra" is tested first
      {"A 40 yard field goal; the kicker kicks.", fieldGoal},
      {"The pass falls incomplete after a loss of 5 yards.", Yardage::Of(0)},
      {"A penalty of 15 yards.", Yardage::Of(0)},
      {"The punt is fielded at the 20 yard line.", Yardage::Of(20)},  // not " field "
      {"He ran onto the field. 9 yards.", Yardage::Of(9)},
      {"He loses 3 yards.", Yardage::Of(3)},  // "loses" is not "loss"
      {"The run gains 1 yard.", Yardage::Of(1)},
      {"No gain.", Yardage::Of(0)},
      {"", Yardage::Of(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseYardage(c.text, YardageMode::PlayResult), c.result);
  }
}

struct SpotCase {
  std::string previousBlock;
  std::string lastBlock;
  int spot;
};

TEST(PbpBallSpot, MovesTheYardLineByThePlay) {
  TempDir dir;
  const std::vector<SpotCase> cases = {
      {"Second and 7 at their 35 yard line.", "The run gains 4 yards.", -39},
      {"First and 10 at the 45 yard line.", "A pass is complete for 12 yards.", 33},
      {"Third and 1 at their 45 yard line.", "The run gains 10 yards.", 45},
      {"First and 10 at the 10 yard line.", "The quarterback is sacked for a loss of 7 yards.",
       17},
      {"Second and 5 at the 48 yard line.", "The run ends in a loss of 5 yards.", -47},
      {"First and 10 at the 30 yard line.", "The run gains 2 yards.", 28},
      {"Second and 10 at their 20 yard line.", "The pass falls incomplete.", -20},
      {"First and 10 at the 30 yard line.", "The extra point is good.", 30},
      {"First and 10 at the 30 yard line.", "The kicker kicks off into the end zone.", 0},
      {"First and 10 at the 30 yard line.", "The field goal attempt is no good.", 0},
      {"First and 10 at the 30 yard line.", "The extra point; he kicks.", 30},
      {"First and 10 at the 30 yard line.", "A 40 yard field goal; he kicks.", 0},
      {"First and 10 at the 30 yard line.", "Incomplete? No: incomplete, loss of 9 yards.",
       30},
      // The wrap into -49..50 happens once.
      {"First and 10 at their 45 yard line.", "The run gains 5 yards.", 50},   // -50
      {"First and 10 at the 45 yard line.", "A loss of 5 yards.", 50},         // 50
      {"First and 10 at the 48 yard line.", "A loss of 3 yards.", -49},        // 51
      {"First and 10 at their 45 yard line.", "The run gains 4 yards.", -49},  // -49
      {"First and 10 at their 99 yard line.", "The run gains 99 yards.", -98},  // -198
      // Short gains move the spot like any other.
      {"First and 10 at the 30 yard line.", "The run gains 1 yard.", 29},
      {"First and 10 at the 30 yard line.", "The run gains 3 yards.", 27},
      {"The coach of their side calls a timeout. First and 10 at the 30 yard line.",
       "The run gains 2 yards.", -32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.previousBlock + " / " + c.lastBlock);
    WriteFile("play3.log", "Kickoff.\n\n" + c.previousBlock + "\r\n\r\n" + c.lastBlock + "\r\n");
    EXPECT_EQ(BallSpotOf("play3.log"), c.spot);
  }
}

TEST(PbpBallSpot, LogsThatLackPartsStillGiveASpot) {
  TempDir dir;
  EXPECT_EQ(BallSpotOf("missing.log"), 50);
  WriteFile("play.log", "");
  EXPECT_EQ(BallSpotOf("play.log"), 0);
  WriteFile("play.log", "The run gains 4 yards.\n");  // one block: yard line 0
  EXPECT_EQ(BallSpotOf("play.log"), -4);
  WriteFile("play.log", "At the 20 yard line.\n\nNothing to read.\n");
  EXPECT_EQ(BallSpotOf("play.log"), 20);
}

}  // namespace
