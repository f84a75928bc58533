// The whole game in one pass: the scores and turnovers of a sample game written out from
// the log by hand, in order; entries as a log that stops after a play tells them; the
// latest plays since a refresh; the lists' bounds; a log with no big play, and one that
// cannot be opened.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/log_format.h"
#include "game_simulator/simulator.h"
#include "pbp/game_summary.h"
#include "pbp/scoreboard_reading.h"
#include "pbp/text_search.h"
#include "support/temp_dir.h"

namespace {

using pbp::ScoringPlay;
using testsupport::TempDir;
using testsupport::WriteFile;

const std::string kSamples = std::string(GRIDCASTER_SOURCE_DIR) + "/samples/";

constexpr BigPlay kTouchdown = BigPlay::kTouchdown;
constexpr BigPlay kFieldGoal = BigPlay::kFieldGoal;
constexpr BigPlay kInterception = BigPlay::kInterception;
constexpr BigPlay kFumble = BigPlay::kFumble;
constexpr BigPlay kSafety = BigPlay::kSafety;

// Every score and turnover of samples/game1.log, read off the log: the quarter and clock
// of the situation after each play, the team that scored or gained the ball, the play's
// first line and the score after it (a touchdown's after its try). The missed 42-yard
// kick in the fourth quarter is no field goal.
const std::vector<ScoringPlay> kGame1BigPlays = {
    {1, "12:17", kTouchdown, "Hawks", "Zane passes to York for 5 yards. Touchdown!",
     "Hawks 7, Pioneers 0"},
    {1, "11:58", kInterception, "Hawks",
     "Reyes's pass for Walsh is intercepted by Diaz 33 yards downfield. Diaz is tackled at once.",
     "Hawks 7, Pioneers 0"},
    {1, "6:39", kFumble, "Hawks",
     "Reyes passes to Lopez. Lopez runs for 8 yards and fumbles. Brooks recovers for the Hawks.",
     "Hawks 7, Pioneers 0"},
    {1, "6:34", kSafety, "Pioneers", "Zane is sacked by Foster in the end zone. Safety!",
     "Hawks 7, Pioneers 2"},
    {1, "4:15", kFieldGoal, "Hawks", "Ortiz's 49 yard field goal is good.", "Hawks 10, Pioneers 2"},
    {2, "11:21", kFieldGoal, "Pioneers", "Cole's 40 yard field goal is good.",
     "Hawks 10, Pioneers 5"},
    {2, "8:27", kFieldGoal, "Hawks", "Ortiz's 33 yard field goal is good.", "Hawks 13, Pioneers 5"},
    {2, "1:29", kTouchdown, "Hawks", "Zane passes to York for 14 yards. Touchdown!",
     "Hawks 20, Pioneers 5"},
    {3, "2:55", kFieldGoal, "Hawks", "Ortiz's 52 yard field goal is good.", "Hawks 23, Pioneers 5"},
    {4, "14:19", kTouchdown, "Pioneers", "Quinn runs up the middle for 1 yard. Touchdown!",
     "Hawks 23, Pioneers 12"},
    {4, "14:05", kInterception, "Pioneers",
     "Zane's pass for Hayes is intercepted by Baker 6 yards downfield. Baker returns it 10 yards.",
     "Hawks 23, Pioneers 12"},
    {4, "13:12", kTouchdown, "Pioneers", "Walsh runs off right tackle for 4 yards. Touchdown!",
     "Hawks 23, Pioneers 18"},
    {4, "4:05", kFieldGoal, "Hawks", "Ortiz's 22 yard field goal is good.",
     "Hawks 26, Pioneers 18"},
    {4, "3:31", kInterception, "Hawks",
     "Reyes's pass for Walsh is intercepted by Tate 20 yards downfield. Tate returns it 22 yards.",
     "Hawks 26, Pioneers 18"},
};

TEST(PbpGameSummary, ListsTheBigPlaysOfASampleInOrder) {
  const pbp::GameSummary summary = pbp::ReadGameSummary(kSamples + "game1.log", 50, 0, 3);
  EXPECT_TRUE(summary.logFound);
  EXPECT_EQ(summary.scoring, kGame1BigPlays);
  EXPECT_EQ(summary.earlierScoring, 0u);
  // Since the log's first byte every play is new; the newest three are kept.
  EXPECT_EQ(summary.latestPlays,
            (std::vector<std::string>{"Zane takes a knee for a loss of 1 yard.",
                                      "Zane takes a knee for a loss of 1 yard.",
                                      "The game is over. The Hawks win 26 to 18."}));
  EXPECT_EQ(summary.earlierLatest, 197u);
}

TEST(PbpGameSummary, KeepsTheLatestBigPlaysAndCountsTheEarlierOnes) {
  const pbp::GameSummary summary = pbp::ReadGameSummary(kSamples + "game1.log", 4, 0, 3);
  EXPECT_EQ(summary.scoring,
            std::vector<ScoringPlay>(kGame1BigPlays.end() - 4, kGame1BigPlays.end()));
  EXPECT_EQ(summary.earlierScoring, kGame1BigPlays.size() - 4);
  const pbp::GameSummary none = pbp::ReadGameSummary(kSamples + "game1.log", 0, 0, 0);
  EXPECT_TRUE(none.scoring.empty());
  EXPECT_EQ(none.earlierScoring, kGame1BigPlays.size());
  EXPECT_TRUE(none.latestPlays.empty());
  // A caller cannot make the lists grow with the log.
  const pbp::GameSummary all = pbp::ReadGameSummary(kSamples + "game1.log", 1000000, 0, 1000000);
  EXPECT_EQ(all.latestPlays.size(), pbp::kMostListed);
  EXPECT_EQ(all.latestPlays.size() + all.earlierLatest, 200u);
}

// A play is listed while the situation after it is still to come, with the values of the
// one before; a touchdown waits for the situation after its try for its score; a fumble
// that the offence keeps is no turnover; the same log with a blank line after every
// paragraph lists the same.
TEST(PbpGameSummary, EntriesStandAsTheLogTellsThemSoFar) {
  TempDir dir;
  const std::string before =
      "Hawks ball. Third and 10 at the Pioneers 14 yard line.\r\n1:38 left in the second quarter.\r\n"
      "The score is Hawks 13, Pioneers 5.\r\n\r\n";
  const std::string touchdown = "Zane passes to York for 14 yards. Touchdown!\r\n\r\n";
  const std::string tryNext =
      "Hawks line up for the point after touchdown at the Pioneers 15 yard line.\r\n"
      "1:29 left in the second quarter.\r\nThe score is Hawks 19, Pioneers 5.\r\n\r\n"
      "Ortiz's extra point is good.\r\n\r\n";
  const std::string kickoff =
      "Hawks kick off from their 35 yard line.\r\n1:29 left in the second quarter.\r\n"
      "The score is Hawks 20, Pioneers 5.\r\n\r\n";
  const std::string kept = "Pioneers ball. First and 10 at their 20 yard line.\r\n"
                           "1:20 left in the second quarter.\r\nThe score is Hawks 20, Pioneers 5.\r\n\r\n"
                           "Lopez runs for 8 yards and fumbles, but falls on the ball again.\r\n\r\n";
  const std::string line = "Zane passes to York for 14 yards. Touchdown!";
  const struct {
    std::string log;
    ScoringPlay play;
  } cases[] = {
      {before + touchdown, {2, "1:38", kTouchdown, "Hawks", line, "Hawks 13, Pioneers 5"}},
      {before + touchdown + tryNext, {2, "1:29", kTouchdown, "Hawks", line, "Hawks 19, Pioneers 5"}},
      {before + touchdown + tryNext + kickoff,
       {2, "1:29", kTouchdown, "Hawks", line, "Hawks 20, Pioneers 5"}},
      {before + touchdown + tryNext + kickoff + kept,
       {2, "1:29", kTouchdown, "Hawks", line, "Hawks 20, Pioneers 5"}},
  };
  for (const auto& c : cases) {
    for (const std::string end : {"", "\r\n"}) {
      WriteFile("play1.log", c.log.substr(0, c.log.size() - 2) + end);
      EXPECT_EQ(pbp::ReadGameSummary("play1.log", 10, 0, 3).scoring,
                std::vector<ScoringPlay>{c.play}) << c.log;
    }
  }
}

const std::string kPairs =
    "Hawks ball. First and 10 at their 20 yard line.\r\n"
    "15:00 left in the first quarter.\r\n"
    "The score is Hawks 0, Pioneers 0.\r\n"
    "\r\n"
    "Hayes runs for 4 yards.\r\n"
    "Second and 6 yards.\r\n"
    "\r\n"
    "Hawks ball. Second and 6 at their 24 yard line.\r\n"
    "14:31 left in the first quarter.\r\n"
    "The score is Hawks 0, Pioneers 0.\r\n"
    "\r\n"
    "Zane's pass falls incomplete. That was close.\r\n"
    "Third and 6 yards.\r\n";
const std::string kMorePairs =
    "\r\n"
    "Hawks ball. Third and 6 at their 24 yard line.\r\n"
    "14:25 left in the first quarter.\r\n"
    "The score is Hawks 0, Pioneers 0.\r\n"
    "\r\n"
    "Zane passes to Grant for 9 yards.\r\n"
    "First down!\r\n"
    "First and 10 yards.\r\n"
    "\r\n"
    "Hawks ball. First and 10 at their 33 yard line.\r\n"
    "13:50 left in the first quarter.\r\n"
    "The score is Hawks 0, Pioneers 0.\r\n"
    "\r\n"
    "Hayes runs for 2 yards.\r\n"
    "Second and 8 yards.\r\n"
    "\r\n"
    "Hawks ball. Second and 8 at their 35 yard line.\r\n"
    "13:12 left in the first quarter.\r\n"
    "The score is Hawks 0, Pioneers 0.\r\n"
    "\r\n"
    "Hayes runs for 1 yard.\r\n"
    "Third and 7 yards.\r\n"
    "\r\n"
    "Hawks ball. Third and 7 at their 36 yard line.\r\n"
    "12:40 left in the first quarter.\r\n"
    "The score is Hawks 0, Pioneers 0.\r\n";

TEST(PbpGameSummary, LatestPlaysAreThoseSinceThePreviousRefresh) {
  TempDir dir;
  WriteFile("play2.log", kPairs + kMorePairs);
  const std::uint64_t previousSize = kPairs.size();
  const pbp::GameSummary summary = pbp::ReadGameSummary("play2.log", 10, previousSize, 10);
  EXPECT_EQ(summary.latestPlays,
            (std::vector<std::string>{"Zane passes to Grant for 9 yards.",
                                      "Hayes runs for 2 yards.", "Hayes runs for 1 yard."}));
  EXPECT_EQ(summary.earlierLatest, 0u);
  EXPECT_TRUE(summary.scoring.empty());

  // Fewer than three new: the last three plays all the same.
  const pbp::GameSummary oneNew = pbp::ReadGameSummary(
      "play2.log", 10, kPairs.size() + kMorePairs.find("Hayes runs for 1"), 10);
  EXPECT_EQ(oneNew.latestPlays, summary.latestPlays);
  const pbp::GameSummary noneNew = pbp::ReadGameSummary("play2.log", 10, 1 << 30, 10);
  EXPECT_EQ(noneNew.latestPlays, summary.latestPlays);

  // More new than kept: the newest, and a count of the others.
  const pbp::GameSummary all = pbp::ReadGameSummary("play2.log", 10, 0, 4);
  EXPECT_EQ(all.latestPlays,
            (std::vector<std::string>{"Zane's pass falls incomplete.",
                                      "Zane passes to Grant for 9 yards.",
                                      "Hayes runs for 2 yards.", "Hayes runs for 1 yard."}));
  EXPECT_EQ(all.earlierLatest, 1u);
}

TEST(PbpGameSummary, ALogWithNoBigPlayListsNone) {
  TempDir dir;
  WriteFile("play2.log",
            kPairs + kMorePairs +
                "\r\nOrtiz's 42 yard field goal is no good, wide.\r\nFirst and 10 yards.\r\n");
  const pbp::GameSummary summary = pbp::ReadGameSummary("play2.log", 10, 0, 3);
  EXPECT_TRUE(summary.logFound);
  EXPECT_TRUE(summary.scoring.empty());
  EXPECT_EQ(summary.earlierScoring, 0u);
  EXPECT_EQ(summary.latestPlays.back(), "Ortiz's 42 yard field goal is no good, wide.");
}

TEST(PbpGameSummary, EmptyAndMissingLogs) {
  TempDir dir;
  const pbp::GameSummary missing = pbp::ReadGameSummary("play9.log", 10, 0, 3);
  EXPECT_FALSE(missing.logFound);
  EXPECT_TRUE(missing.scoring.empty());
  EXPECT_TRUE(missing.latestPlays.empty());
  WriteFile("play9.log", "");
  const pbp::GameSummary empty = pbp::ReadGameSummary("play9.log", 10, 0, 3);
  EXPECT_TRUE(empty.logFound);
  EXPECT_TRUE(empty.scoring.empty());
  EXPECT_TRUE(empty.latestPlays.empty());
  // A situation alone is no play.
  WriteFile("play9.log",
            "Pioneers kick off.\r\n15:00 left in the first quarter.\r\nThe score is 0 to 0.\r\n");
  EXPECT_TRUE(pbp::ReadGameSummary("play9.log", 10, 0, 3).latestPlays.empty());
}

}  // namespace
