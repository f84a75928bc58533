// The plays before the newest one, read from a log's end: newest first, each as its play
// text; situations left out; the paragraph that a cut of the log falls in never read; and
// the reading of a refresh leaves out the play it shows as the play text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pbp/earlier_plays.h"
#include "pbp/scoreboard_reading.h"
#include "support/temp_dir.h"

namespace {

using pbp::PlaysInTail;
using Plays = std::vector<std::string>;

const std::string kSituation =
    "Hawks ball. Second and 6 at their 29 yard line.\r\n"
    "14:31 left in the first quarter.\r\n"
    "The score is Hawks 0, Pioneers 0.\r\n";

TEST(PbpEarlierPlays, ThePlaysOfATailNewestFirst) {
  const std::string log = kSituation + "\r\nHayes runs for 4 yards.\r\nSecond and 6 yards.\r\n\r\n" +
                          kSituation + "\r\nZane's pass falls incomplete. That was close.\r\n\r\n" +
                          kSituation;
  EXPECT_EQ(PlaysInTail(log, 0), (Plays{"Zane's pass falls incomplete. ",
                                        "Hayes runs for 4 yards.\nSecond and 6 yards."}));
  // Bytes from the middle of a log: the paragraph they begin in is not taken.
  const std::size_t cut = log.find("runs for 4");
  EXPECT_EQ(PlaysInTail(std::string_view(log).substr(cut), cut),
            (Plays{"Zane's pass falls incomplete. "}));
  EXPECT_EQ(PlaysInTail(kSituation, 0), Plays{});
  EXPECT_EQ(PlaysInTail("", 0), Plays{});
  // A paragraph longer than the limit is read from its last part, a play text cut to its
  // limit.
  const Plays huge = PlaysInTail(std::string(100000, 'x') + "\n", 0);
  ASSERT_EQ(huge.size(), 1u);
  EXPECT_EQ(huge[0], std::string(4096 - 1, 'x'));
}

TEST(PbpEarlierPlays, ARefreshLeavesOutThePlayItShows) {
  testsupport::TempDir dir;
  const std::string plays = kSituation + "\r\nPlay one.\r\n\r\n" + kSituation +
                            "\r\nPlay two.\r\n\r\n" + kSituation + "\r\nPlay three.\r\n";
  testsupport::WriteFile("play1.log", plays);
  EXPECT_EQ(ReadScoreboard("play1.log", {}, 5).earlierPlays, (Plays{"Play two.", "Play one."}));
  EXPECT_EQ(ReadScoreboard("play1.log", {}, 1).earlierPlays, (Plays{"Play two."}));
  EXPECT_EQ(ReadScoreboard("play1.log", {}).earlierPlays, Plays{});  // none asked for
  // While the next play is being called the newest play is the play text.
  testsupport::WriteFile("play1.log", plays + "\r\n" + kSituation + "\r\n\r\n");
  EXPECT_EQ(ReadScoreboard("play1.log", {}, 5).earlierPlays, (Plays{"Play two.", "Play one."}));
  // A situation that is its own play text: every play is before it.
  testsupport::WriteFile("play1.log", plays + "\r\n" + kSituation + "\r\n" + kSituation +
                                          "\r\n" + kSituation);
  EXPECT_EQ(ReadScoreboard("play1.log", {}, 5).earlierPlays,
            (Plays{"Play three.", "Play two.", "Play one."}));
  EXPECT_EQ(ReadScoreboard("play9.log", {}, 5).earlierPlays, Plays{});
}

// No more of the log's end is read than the plays wanted take, and never more than its
// last 64 KiB.
TEST(PbpEarlierPlays, OnlyTheEndOfTheLogIsRead) {
  testsupport::TempDir dir;
  std::string log;
  int count = 0;
  while (log.size() < 200 * 1024) log += "Play " + std::to_string(count++) + ".\n\n";
  testsupport::WriteFile("play1.log", log);
  Plays plays = ReadScoreboard("play1.log", {}, 3).earlierPlays;
  const auto name = [&](int back) { return "Play " + std::to_string(count - 1 - back) + "."; };
  EXPECT_EQ(plays, (Plays{name(1), name(2), name(3)}));
  plays = ReadScoreboard("play1.log", {}, 100000).earlierPlays;
  ASSERT_FALSE(plays.empty());
  EXPECT_EQ(plays.front(), name(1));
  std::size_t bytes = 0;
  for (const std::string& play : plays) bytes += play.size() + 2;
  EXPECT_LE(bytes, 64u * 1024);
  EXPECT_GT(bytes, 63u * 1024);
  // Long plays: the end is read further back until enough are found.
  std::string longPlays;
  for (int i = 0; i < 40; ++i) longPlays += "Long play " + std::to_string(i) + std::string(900, '.') + "\n\n";
  testsupport::WriteFile("play1.log", longPlays);
  plays = ReadScoreboard("play1.log", {}, 20).earlierPlays;
  ASSERT_EQ(plays.size(), 20u);
  EXPECT_EQ(plays.back().substr(0, 13), "Long play 19.");
}

}  // namespace
