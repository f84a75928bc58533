// Whatever a log holds, the values read from it are bounded: a paragraph is read within
// 4 KiB, one of megabytes from its last part, and the score, the play text and the lines of the game's
// summary are no longer than a screen can show, while the rules still see the whole of
// a paragraph within the limit.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "pbp/block_extractor.h"
#include "pbp/game_summary.h"
#include "pbp/paragraph_splitter.h"
#include "pbp/scoreboard_reading.h"
#include "pbp/value_limits.h"
#include "support/temp_dir.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteFile;

const std::string kOpening =
    "Hawks ball. First and 10 at their 25 yard line.\r\n"
    "15:00 left in the first quarter.\r\n"
    "The score is Hawks 0, Pioneers 0.\r\n"
    "\r\n";
const ScoreboardState kHeld{3, "old", "1:11", "held"};

// Lines of text with no blank line between them, at least `bytes` long.
std::string Lines(std::size_t bytes) {
  std::string text;
  text.reserve(bytes + 64);
  while (text.size() < bytes) text += "Number 22 runs this way and that, nobody knows where.\n";
  return text;
}

// The bound of a paragraph, as a figure: 4 KiB. A paragraph whose start (and the blank
// line and character before it) lies within the last 4096 bytes is read whole; a longer
// one is read from its last 4096 bytes, and nothing before it. The forward split of the
// game's summary keeps the same 4096.
TEST(PbpBoundedReading, AParagraphIsReadWithinFourKiB) {
  EXPECT_EQ(pbp::kParagraphLimit, 4096u);
  TempDir dir;
  const std::string whole = "A" + std::string(4091, 'b') + "\n";  // 4093 bytes
  const std::string huge = "A" + std::string(4998, 'b') + "\n";   // 5000 bytes
  WriteFile("play.log", "Kickoff.\n\n" + whole);
  LogBlocks blocks = *pbp::ReadLogBlocks("play.log");
  EXPECT_EQ(blocks.last, whole);
  EXPECT_EQ(blocks.previous, "Kickoff.\n\n");
  WriteFile("play.log", "Kickoff.\n\n" + huge);
  blocks = *pbp::ReadLogBlocks("play.log");
  EXPECT_EQ(blocks.last.size(), 4096u);
  EXPECT_EQ(blocks.last, huge.substr(5000 - 4096));
  EXPECT_EQ(blocks.previous, "");

  std::vector<std::size_t> sizes;
  pbp::ParagraphSplitter splitter;
  splitter.Feed("Kickoff.\n\n" + whole + "\n" + huge + "\nEnd.",
                [&](pbp::Paragraph&& paragraph) { sizes.push_back(paragraph.text.size()); });
  EXPECT_EQ(sizes, (std::vector<std::size_t>{10, 4094, 4096}));
}

TEST(PbpBoundedReading, AHugeParagraphIsReadFromItsLastPart) {
  TempDir dir;
  WriteFile("play.log",
            kOpening + Lines(5 * 1000 * 1000) + "Hayes runs for 7 yards. Touchdown!\r\n");
  const ScoreboardReading reading = ReadScoreboard("play.log", kHeld);
  // The situation before it lies beyond the part read: the held values stay.
  EXPECT_EQ(reading.state.quarter, kHeld.quarter);
  EXPECT_EQ(reading.state.clock, kHeld.clock);
  EXPECT_EQ(reading.state.score, kHeld.score);
  EXPECT_EQ(reading.bigPlay, BigPlay::kTouchdown);
  EXPECT_EQ(reading.ballSpot, -7);
  EXPECT_LE(reading.state.playText.size(), pbp::kPlayTextLimit);
  EXPECT_GT(reading.state.playText.size(), pbp::kParagraphLimit - 100);
  EXPECT_FALSE(reading.situation);
}

TEST(PbpBoundedReading, ALogWithNoBlankLineIsReadFromItsEnd) {
  TempDir dir;
  WriteFile("play.log", Lines(20 * 1000 * 1000));
  const ScoreboardReading reading = ReadScoreboard("play.log", kHeld);
  EXPECT_EQ(reading.state.score, kHeld.score);
  EXPECT_LE(reading.state.playText.size(), pbp::kPlayTextLimit);
  const LogBlocks blocks = *pbp::ReadLogBlocks("play.log");
  EXPECT_LE(blocks.last.size(), pbp::kParagraphLimit);
  EXPECT_EQ(blocks.previous, "");

  const pbp::GameSummary summary = pbp::ReadGameSummary("play.log", 10, 0, 10);
  EXPECT_TRUE(summary.scoring.empty());
  ASSERT_EQ(summary.latestPlays.size(), 1u);
  EXPECT_LE(summary.latestPlays[0].size(), pbp::kLineLimit);
}

// Within the limit the rules see the whole paragraph; only the values handed on are cut.
TEST(PbpBoundedReading, LongValuesAreCutAfterTheRules) {
  TempDir dir;
  const std::string longScore = "Hawks 7, Pioneers 0. " + std::string(1000, '!');
  const std::string longPlay =
      Lines(pbp::kParagraphLimit - 1000) + "Hayes runs for 7 yards. Touchdown!\n";
  WriteFile("play.log",
            "Hawks ball. First and 10 at their 25 yard line.\r\n"
            "15:00 left in the first quarter.\r\n"
            "The score is " +
                longScore + "\r\n\r\n" + longPlay);
  const ScoreboardReading reading = ReadScoreboard("play.log", kHeld);
  EXPECT_EQ(reading.state.score, longScore.substr(0, pbp::kScoreLimit));
  EXPECT_EQ(reading.state.quarter, 1);
  EXPECT_EQ(reading.bigPlay, BigPlay::kTouchdown);
  EXPECT_EQ(reading.ballSpot, -32);
  EXPECT_EQ(reading.state.playText, longPlay);
}

// A situation at the end of a huge paragraph is still a situation.
TEST(PbpBoundedReading, ASituationAtTheEndOfAHugeParagraph) {
  TempDir dir;
  WriteFile("play.log", Lines(1000 * 1000) +
                            "Hawks ball. Third and 7 at the Pioneers 41 yard line.\r\n"
                            "9:00 left in the third quarter.\r\n"
                            "The score is Hawks 20, Pioneers 5.\r\n");
  const ScoreboardReading reading = ReadScoreboard("play.log", kHeld);
  EXPECT_TRUE(reading.situation);
  EXPECT_EQ(reading.state.clock, "9:00");
  EXPECT_EQ(reading.state.score, "Hawks 20, Pioneers 5.  ");
  EXPECT_EQ(reading.downAndDistance, (DownAndDistance{3, " 7"}));
  EXPECT_LE(reading.state.playText.size(), pbp::kPlayTextLimit);
}

}  // namespace
