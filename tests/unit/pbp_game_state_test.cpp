// The readings of the play text, quarter, clock and score: from real files through the
// refresh's one read (the worked logs, the held values coming back when a keyword is
// missing, the defaults of a log that cannot be opened), and the readers on cut blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pbp/log_reader.h"
#include "pbp/scoreboard_reading.h"
#include "support/temp_dir.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteFile;

// The values the scoreboard holds before each read.
constexpr int kHeldQuarter = 3;
const std::string kHeldClock = "1:11";
const std::string kHeldScore = "old";
const ScoreboardState kHeld{kHeldQuarter, kHeldScore, kHeldClock, "held play"};

// The values a refresh holds after reading the named log.
ScoreboardState Read(const std::string& fileName) { return ReadScoreboard(fileName, kHeld).state; }

struct StateCase {
  const char* previousBlock;  // ends with the blank line that closes it, or empty
  int quarter;
  std::string clock;
  std::string score;
};

const std::vector<StateCase> kStateCases = {
    {"14:52 left in the first quarter. The score is 0 to 0.\n\n", 1, "14:52", "0 to 0.  "},
    {"Second and 6 at the 41.\n9:05 left in the second quarter.\nThe score is 14 to 10.\n\n", 2,
     "9:05", "14 to 10.  "},
    {"Ball on the 20. 9:05 left in the third quarter.\n\n", 3, " 9:05", kHeldScore},
    {"Ball on the 30 with 3:10 left in the third quarter and a first down.\n\n", 1, " 3:10",
     kHeldScore},
    {"10:00 left in overtime. The score is 21 to 21. Timeout called.\n\n", 5, "10:00",
     "21 to 21. Timeout called.  "},
    {"The home team scored a touchdown.\n\n", kHeldQuarter, kHeldClock, "touchdown.  "},
    {"", kHeldQuarter, kHeldClock, kHeldScore},
    // The first "left" decides, wherever it stands.
    {"Number 22 runs left for 3 yards in the fourth.\n\n", 4, " runs", kHeldScore},
    // "left" without a quarter word after it keeps the quarter.
    {"The first pass goes left.\n\n", kHeldQuarter, " goes", kHeldScore},
    // The quarter words are only looked for after "left".
    {"first quarter, 7:00 left\n\n", kHeldQuarter, " 7:00", kHeldScore},
    // A block that ends within the nine characters from "score" gives an empty score.
    {"The score\n\n", kHeldQuarter, kHeldClock, ""},
    {"Final score is \n\n", kHeldQuarter, kHeldClock, "  "},
    {"Final score is 3\n\n", kHeldQuarter, kHeldClock, "3  "},
    // "left" near the start of the block: the clock window is clipped at the block start.
    {"left in the first quarter.\n\n", 1, "", kHeldScore},
    {"9 left in the first quarter.\n\n", 1, "9", kHeldScore},
    {"1:05 left in the first quarter.\n\n", 1, "1:05", kHeldScore},
    {"ab left\n\n", kHeldQuarter, "ab", kHeldScore},
};

TEST(PbpGameState, ReadsQuarterClockAndScoreFromThePreviousBlock) {
  TempDir dir;
  for (const auto& c : kStateCases) {
    SCOPED_TRACE(c.previousBlock);
    WriteFile("play7.log", std::string(c.previousBlock) + "Next play: 12 yards. That is all.\n");
    const ScoreboardState state = Read("play7.log");
    EXPECT_EQ(state.quarter, c.quarter);
    EXPECT_EQ(state.clock, c.clock);
    EXPECT_EQ(state.score, c.score);
    EXPECT_EQ(state.playText, "Next play: 12 yards. ");
  }
}

// A play in the last block is not read for the quarter, clock or score, whatever words it
// holds; a situation there (a game clock and "score") is.
TEST(PbpGameState, KeywordsInTheLastBlockAreNotReadFromAPlay) {
  TempDir dir;
  WriteFile("play.log",
            "Kickoff.\n\nNumber 22 runs left, 14 s left in the first quarter. "
            "The score is 7 to 0.\n");
  const ScoreboardState state = Read("play.log");
  EXPECT_EQ(state.quarter, kHeldQuarter);
  EXPECT_EQ(state.clock, kHeldClock);
  EXPECT_EQ(state.score, kHeldScore);

  WriteFile("play.log", "Kickoff.\n\n14:52 left in the first quarter. The score is 7 to 0.\n");
  const ScoreboardState situation = Read("play.log");
  EXPECT_EQ(situation.quarter, 1);
  EXPECT_EQ(situation.clock, "14:52");
  EXPECT_EQ(situation.score, "7 to 0.  ");
}

TEST(PbpGameState, CarriageReturnsAndTabsAreGoneBeforeTheSearch) {
  TempDir dir;
  WriteFile("play.log", "Ball on the 20.\r\n9:05 le\tft in the sec\x80ond quarter.\r\n"
                        "The sco\x7fre is 3 to 0.\r\n\r\nNext.\r\n");
  const ScoreboardState state = Read("play.log");
  EXPECT_EQ(state.quarter, 2);
  EXPECT_EQ(state.clock, "9:05");
  EXPECT_EQ(state.score, "3 to 0.  ");
}

// The held values do not survive a missing log: the screen goes back to the defaults.
TEST(PbpGameState, MissingLogGivesTheDefaults) {
  TempDir dir;
  const ScoreboardReading reading = ReadScoreboard("play9.log", kHeld);
  EXPECT_EQ(reading.state.quarter, 1);
  EXPECT_EQ(reading.state.clock, "0:00");
  EXPECT_EQ(reading.state.score, "");
  EXPECT_EQ(reading.state.playText, "Officials timeout. Waiting for game...");
  EXPECT_EQ(reading.ballSpot, 50);
  EXPECT_FALSE(reading.bigPlay.has_value());
  EXPECT_FALSE(reading.downAndDistance.has_value());
}

TEST(PbpGameState, EmptyLogKeepsTheHeldValues) {
  TempDir dir;
  WriteFile("play.log", "");
  const ScoreboardState state = Read("play.log");
  EXPECT_EQ(state.quarter, kHeldQuarter);
  EXPECT_EQ(state.clock, kHeldClock);
  EXPECT_EQ(state.score, kHeldScore);
  EXPECT_EQ(state.playText, "");
}

// The readers search the blocks they are given and hold nothing between calls.
TEST(PbpGameState, ReadersWorkOnTheCutBlocks) {
  const LogReader reader;
  const LogBlocks blocks{"Number 22 runs 6 yards. That was a strong run.\n",
                         "First and 10 at their 35 yard line.\n"
                         "9:05 left in the second quarter.\nThe score is 14 to 10.\n\n"};
  EXPECT_EQ(reader.ReadScore(blocks, kHeldScore), "14 to 10.  ");
  EXPECT_EQ(reader.ReadQuarter(blocks, kHeldQuarter), 2);
  EXPECT_EQ(reader.ReadClock(blocks, kHeldClock), "9:05");
  EXPECT_EQ(reader.ReadPlayText(blocks), "Number 22 runs 6 yards. ");
  EXPECT_EQ(reader.ReadBallSpot(blocks), -41);
  const LogBlocks empty;
  EXPECT_EQ(reader.ReadScore(empty, kHeldScore), kHeldScore);
  EXPECT_EQ(reader.ReadQuarter(empty, kHeldQuarter), kHeldQuarter);
  EXPECT_EQ(reader.ReadClock(empty, kHeldClock), kHeldClock);
  EXPECT_EQ(reader.ReadPlayText(empty), "");
  EXPECT_EQ(reader.ReadBallSpot(empty), 0);
}

struct PlayTextCase {
  std::string log;
  std::string playText;
};

TEST(PbpPlayText, CutsTheLastBlockBeforeThat) {
  TempDir dir;
  const std::vector<PlayTextCase> cases = {
      {"Kickoff to open the game.\r\n\r\n14:52 left in the first quarter. The score is 0 to 0."
       "\r\n\r\nNumber 22 runs off tackle for 6 yards. That was a strong run.\r\n",
       "Number 22 runs off tackle for 6 yards. "},
      {"A\n\nThat was all.\n", ""},
      // Blank lines after the newest paragraph are not part of it.
      {"A\n\nThe run gains 3 yards.\nThird and 2 yards.\n\n",
       "The run gains 3 yards.\nThird and 2 yards.\n"},
      {"A\n\nGood run.\nThat was it. That again.\n", "Good run.\n"},
      {"A\n\nThatcher runs.\n", ""},
      {"A\n\nthat lower case stays.\n", "that lower case stays.\n"},
      {"That in the previous block.\n\nNo keyword here.\n", "No keyword here.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    WriteFile("play.log", c.log);
    EXPECT_EQ(Read("play.log").playText, c.playText);
  }
}

}  // namespace
