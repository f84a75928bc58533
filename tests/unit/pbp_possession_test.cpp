// Who has the ball, as a situation names it, and where the scoreboard finds the newest
// situation: the last block while the play is being called, the one before a play.
#include <gtest/gtest.h>

#include <string>

#include "pbp/possession.h"
#include "pbp/scoreboard_reading.h"
#include "support/temp_dir.h"

namespace {

TEST(PbpPossession, TheTeamBeforeBall) {
  const struct {
    std::string situation;
    std::string team;
  } cases[] = {
      {"Hawks ball. First and 10 at their 25 yard line.\n15:00 left.", "Hawks"},
      {"1:29 left in the second quarter.\nNew York ball. Second and 3.", "New York"},
      {"Kickoff. Pioneers ball. First and 10.", "Pioneers"},
      {"  Bison  ball.", "Bison"},
      {"Hawks line up for the point after touchdown.", ""},  // no " ball."
      {"Final whistle at the 50 yard line.", ""},
      {"hawks ball.", ""},                               // no capital
      {"Hawks 7 ball.", ""},                             // not a name
      {"Hawks\x1b ball.", ""},
      {std::string(30, 'H') + " ball.", ""},             // too long for a name
      {std::string(24, 'H') + " ball.", std::string(24, 'H')},
      {" ball.", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(pbp::ReadPossession(c.situation), c.team) << c.situation;
}

TEST(PbpPossession, TheScoreboardReadsTheNewestSituation) {
  testsupport::TempDir dir;
  const std::string situation =
      "Hawks ball. Second and 6 at their 29 yard line.\r\n14:31 left in the first quarter.\r\n"
      "The score is Hawks 0, Pioneers 0.\r\n";
  const std::string next =
      "Pioneers ball. First and 10 at their 38 yard line.\r\n14:25 left in the first quarter.\r\n"
      "The score is Hawks 0, Pioneers 0.\r\n";
  const std::string play = "\r\nZane's pass is intercepted by Diaz.\r\n\r\n";
  const struct {
    std::string log;
    std::string team;
    bool gameOver;
  } cases[] = {
      {situation, "Hawks", false},
      {situation + play.substr(0, play.size() - 2), "Hawks", false},
      {situation + play + next, "Pioneers", false},
      {"Zane's pass is intercepted by Diaz.\r\n", "", false},
      {situation + "\r\nThe game is over. The Hawks win 26 to 18.\r\n", "Hawks", true},
  };
  for (const auto& c : cases) {
    testsupport::WriteFile("play1.log", c.log);
    const ScoreboardReading reading = ReadScoreboard("play1.log", {});
    EXPECT_EQ(reading.possession, c.team) << c.log;
    EXPECT_EQ(reading.gameOver, c.gameOver) << c.log;
  }
}

}  // namespace
