// The scoreboard while a play is being called: a situation as the newest paragraph shows
// its own quarter, clock, score, yard line and down and distance, no big play, and the
// play before it below the field; telling a situation from a play; the down and distance
// a situation states.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pbp/scoreboard_reading.h"
#include "pbp/situation.h"
#include "support/temp_dir.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteFile;

struct SituationCase {
  std::string paragraph;
  bool situation;
};

TEST(PbpSituation, HoldsAGameClockAndTheScore) {
  const std::vector<SituationCase> cases = {
      {"9:00 left in the third quarter.\nThe score is Hawks 20, Pioneers 5.\n", true},
      {"Ball on the 20.\n14:52 left in the first quarter. The score is 0 to 0.\n", true},
      {"Tied.\n0:00 left in overtime. Final score: 3 to 3.", true},
      {"The Hawks scored. 123:45 left", true},          // "scored" holds "score"
      {"9:00 left in the third quarter.\n", false},     // no score
      {"The score is 7 to 0. 9:00 remain.\n", false},   // no "left"
      {"The score is 7 to 0. He runs left.\n", false},  // no clock before "left"
      {"The score is 7 to 0. 9:0 left\n", false},       // one digit after the colon
      {"The score is 7 to 0. :00 left\n", false},       // no digit before the colon
      {"The score is 7 to 0. 9:00  left\n", false},     // two blanks
      {"The score is 7 to 0. 9:00\nleft\n", false},     // a line feed, not a blank
      {"The Score is 7 to 0. 9:00 left\n", false},      // "Score" is not "score"
      {"9:00 left\nruns left.\nThe score.\n", true},    // any "left" with a clock counts
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paragraph);
    EXPECT_EQ(pbp::IsSituation(c.paragraph), c.situation);
    EXPECT_EQ(pbp::IsPlay(c.paragraph), !c.situation && !c.paragraph.empty());
  }
  EXPECT_FALSE(pbp::IsPlay("\n\n"));
}

struct PanelCase {
  std::string situation;
  std::optional<DownAndDistance> panel;
};

TEST(PbpSituation, StatesItsDownAndDistance) {
  const std::vector<PanelCase> cases = {
      {"Hawks ball. Third and 7 at the Pioneers 41 yard line.", DownAndDistance{3, " 7"}},
      {"Hawks ball. First and 10 at their 25 yard line.", DownAndDistance{1, "10"}},
      {"Hawks ball. First and goal at the Pioneers 5 yard line.", DownAndDistance{1, "GOAL"}},
      {"Bison ball. Fourth and 1 at the 50 yard line.", DownAndDistance{4, " 1"}},
      {"Second and 12 at their 8 yard line.", DownAndDistance{2, "12"}},
      {"Second and 105 to go.", DownAndDistance{2, "05"}},  // the last two digits, as a play reads
      // The first "<Down> and <N>" in the text decides, whatever the down word.
      {"Fourth and 2, then First and 10.", DownAndDistance{4, " 2"}},
      {"First down. Second and 3 at the 40.", DownAndDistance{2, " 3"}},
      {"Third andy. Third and 4.", DownAndDistance{3, " 4"}},
      {"Pioneers kick off from their 35 yard line.", std::nullopt},
      {"Hawks line up for the point after touchdown at the Pioneers 15 yard line.", std::nullopt},
      {"First and ten.", std::nullopt},
      {"first and 10", std::nullopt},
      {"Third and", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    EXPECT_EQ(pbp::ReadSituationDownAndDistance(c.situation), c.panel);
  }
}

// The situation of the example, after the play that led to it.
const std::string kPlayBefore =
    "Hawks ball. Second and 27 at their 39 yard line.\r\n"
    "9:41 left in the third quarter.\r\n"
    "The score is Hawks 20, Pioneers 5.\r\n"
    "\r\n"
    "Zane passes to Grant for 20 yards. That was a fine catch.\r\n"
    "Third and 7 yards.\r\n";
const std::string kSituation =
    "Hawks ball. Third and 7 at the Pioneers 41 yard line.\r\n"
    "9:00 left in the third quarter.\r\n"
    "The score is Hawks 20, Pioneers 5.\r\n";

// What the scoreboard shows from the example's situation, whatever it showed before.
void ExpectTheSituation(const ScoreboardReading& reading) {
  EXPECT_TRUE(reading.situation);
  EXPECT_EQ(reading.state.quarter, 3);
  EXPECT_EQ(reading.state.clock, "9:00");
  EXPECT_EQ(reading.state.score, "Hawks 20, Pioneers 5.  ");
  EXPECT_EQ(reading.ballSpot, 41);
  EXPECT_FALSE(reading.bigPlay.has_value());
  EXPECT_EQ(reading.downAndDistance, (DownAndDistance{3, " 7"}));
  EXPECT_EQ(reading.state.playText, "Zane passes to Grant for 20 yards. ");
}

TEST(PbpSituation, ASpectatorAlreadyWatchingSeesTheSituation) {
  TempDir dir;
  WriteFile("play1.log", kPlayBefore);
  const ScoreboardReading play = ReadScoreboard("play1.log", ScoreboardState{});
  EXPECT_FALSE(play.situation);
  EXPECT_EQ(play.state.clock, "9:41");
  EXPECT_EQ(play.ballSpot, -59 + 100);  // their 39, 20 yards gained

  WriteFile("play1.log", kPlayBefore + "\r\n" + kSituation);
  ExpectTheSituation(ReadScoreboard("play1.log", play.state));
}

TEST(PbpSituation, ASpectatorJoiningSeesTheSituation) {
  TempDir dir;
  WriteFile("play1.log", kPlayBefore + "\r\n" + kSituation);
  ExpectTheSituation(ReadScoreboard("play1.log", ScoreboardState{}));
}

// Once the play is logged, everything is read from it and the situation as before.
TEST(PbpSituation, ThePlayAfterItIsReadAsAlways) {
  TempDir dir;
  WriteFile("play1.log", kPlayBefore + "\r\n" + kSituation +
                             "\r\nHayes runs for 3 yards.\r\nFourth and 4 yards.\r\n");
  const ScoreboardReading reading = ReadScoreboard("play1.log", ScoreboardState{});
  EXPECT_FALSE(reading.situation);
  EXPECT_EQ(reading.state.clock, "9:00");
  EXPECT_EQ(reading.ballSpot, 38);
  EXPECT_EQ(reading.downAndDistance, (DownAndDistance{4, " 4"}));
  EXPECT_EQ(reading.state.playText, "Hayes runs for 3 yards.\nFourth and 4 yards.\n");
}

TEST(PbpSituation, WithNoPlayBeforeItTheSituationIsThePlayText) {
  TempDir dir;
  WriteFile("play1.log",
            "The Hawks win the coin toss and will receive.\r\n"
            "Pioneers kick off from their 35 yard line.\r\n"
            "15:00 left in the first quarter.\r\n"
            "The score is Hawks 0, Pioneers 0.\r\n");
  const ScoreboardReading reading =
      ReadScoreboard("play1.log", ScoreboardState{3, "old", "1:11", ""});
  EXPECT_TRUE(reading.situation);
  EXPECT_EQ(reading.state.quarter, 1);
  EXPECT_EQ(reading.state.clock, "15:00");
  EXPECT_EQ(reading.state.score, "Hawks 0, Pioneers 0.  ");
  EXPECT_EQ(reading.ballSpot, -35);
  EXPECT_FALSE(reading.downAndDistance.has_value());
  EXPECT_EQ(reading.state.playText,
            "The Hawks win the coin toss and will receive.\n"
            "Pioneers kick off from their 35 yard line.\n"
            "15:00 left in the first quarter.\n"
            "The score is Hawks 0, Pioneers 0.\n");
}

// A second situation before the play (a timeout, say): the play text is still the play.
TEST(PbpSituation, TheNewestPlayMayStandBeforeTwoSituations) {
  TempDir dir;
  WriteFile("play1.log",
            kPlayBefore + "\r\n" + kSituation + "\r\n" +
                "Timeout Pioneers. Hawks ball. Third and 7 at the Pioneers 41 yard line.\r\n"
                "8:55 left in the third quarter.\r\n"
                "The score is Hawks 20, Pioneers 5.\r\n");
  const ScoreboardReading reading = ReadScoreboard("play1.log", ScoreboardState{});
  EXPECT_EQ(reading.state.clock, "8:55");
  EXPECT_EQ(reading.state.playText, "Zane passes to Grant for 20 yards. ");
}

// Keywords missing from a situation keep the held values, as the readers always do.
TEST(PbpSituation, ASituationIsReadByTheReadersRules) {
  TempDir dir;
  const ScoreboardState held{3, "old", "1:11", "held"};
  WriteFile("play1.log", "Kickoff.\n\nHalf time. 0:00 left. The score is 7 to 0.\n");
  ScoreboardReading reading = ReadScoreboard("play1.log", held);
  EXPECT_TRUE(reading.situation);
  EXPECT_EQ(reading.state.quarter, 3);      // no quarter word after "left"
  EXPECT_EQ(reading.state.clock, " 0:00");  // the blank before a short clock stays
  EXPECT_EQ(reading.state.score, "7 to 0.  ");
  EXPECT_EQ(reading.state.playText, "Kickoff.\n");
  EXPECT_EQ(reading.ballSpot, 0);  // no yard line

  // A touchdown named in a situation is no banner: the play has not happened.
  WriteFile("play1.log", "Touchdown! Hawks ball. 2:00 left in the fourth. The score is 7 to 0.");
  reading = ReadScoreboard("play1.log", held);
  EXPECT_FALSE(reading.bigPlay.has_value());
  EXPECT_EQ(reading.state.quarter, 4);
}

}  // namespace
