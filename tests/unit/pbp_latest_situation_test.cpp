// The latest situation of a log's end: a sample game's log cut at every byte of its last
// kilobytes, at several moments of the game, gives the newest situation that the cut
// leaves whole, with the game's own score, quarter and clock; the paragraph the cut
// falls in is never read; tails with no situation give nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/log_format.h"
#include "game_simulator/simulator.h"
#include "game_simulator/wording.h"
#include "pbp/latest_situation.h"

namespace {

using pbp::GameSituation;
using pbp::LatestSituation;
using tools::GameParagraph;

std::uint64_t FirstSampleSeed() {
  std::ifstream list(std::string(GRIDCASTER_SOURCE_DIR) + "/samples/seeds.txt");
  std::string line;
  while (std::getline(list, line)) {
    std::istringstream words(line);
    std::string file;
    std::uint64_t seed = 0;
    if (!line.empty() && line[0] != '#' && (words >> file >> seed)) return seed;
  }
  return 1;
}

struct Placed {
  std::size_t start;  // where the paragraph's first byte stands in the log
  const GameParagraph* paragraph;
};

// The situation as the game itself has it.
GameSituation Expected(const tools::SimulatedGame& game, const GameParagraph& situation) {
  return {game.home + " " + std::to_string(situation.homeScore) + ", " + game.away + " " +
              std::to_string(situation.awayScore) + ".  ",
          situation.quarter, tools::ClockText(situation.clockSeconds)};
}

// Cuts the log as it stood after each of several paragraphs at every byte of its last
// 1500, and reads each tail.
TEST(PbpLatestSituation, ReadsTheNewestWholeSituationOfATail) {
  const tools::SimulatedGame game = tools::SimulateGame(FirstSampleSeed());
  const std::vector<std::string> texts = tools::ParagraphTexts(game);
  std::string log;
  std::vector<Placed> placed;
  int checked = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string chunk = tools::LogChunk(texts, i);
    placed.push_back({log.size() + (i == 0 ? 0 : 2), &game.paragraphs[i]});
    log += chunk;
    if (i % 37 != 0 && i + 1 != texts.size()) continue;
    for (std::size_t cut = log.size() > 1500 ? log.size() - 1500 : 0; cut <= log.size(); ++cut) {
      // A split is seen only with a printable character of the paragraph before it in the
      // tail: the one before its blank line, five bytes before it. The whole log sees all.
      std::optional<GameSituation> want;
      for (const Placed& p : placed) {
        const bool whole = cut == 0 || p.start >= cut + 5;
        if (whole && p.paragraph->kind == GameParagraph::Kind::Situation)
          want = Expected(game, *p.paragraph);
        // The last words after it make the game final.
        if (whole && want && p.paragraph->kind == GameParagraph::Kind::Play &&
            tools::JoinLines(p.paragraph->lines).find("The game is over.") != std::string::npos)
          want->final = true;
      }
      ASSERT_EQ(LatestSituation(std::string_view(log).substr(cut), cut), want)
          << "after paragraph " << i << ", cut at " << cut << " of " << log.size();
      ++checked;
    }
  }
  EXPECT_GT(checked, 10000);
}

TEST(PbpLatestSituation, TheWholeLogReadsFromItsFirstParagraph) {
  const std::string situation =
      "The Hawks win the coin toss and will receive.\r\n"
      "Pioneers kick off from their 35 yard line.\r\n"
      "15:00 left in the first quarter.\r\n"
      "The score is Hawks 0, Pioneers 0.\r\n";
  const GameSituation opening{"Hawks 0, Pioneers 0.  ", 1, "15:00"};
  EXPECT_EQ(LatestSituation(situation, 0), opening);
  // The same bytes as the end of a longer log: their start might be the middle of one.
  EXPECT_EQ(LatestSituation(situation, 4096), std::nullopt);
  EXPECT_EQ(LatestSituation("\n\n" + situation, 4096), std::nullopt);
  EXPECT_EQ(LatestSituation(".\n\n" + situation, 4096), opening);
  // LF line ends, and a blank line after it, read alike.
  EXPECT_EQ(LatestSituation(
                "x\n\n15:00 left in the first quarter.\nThe score is Hawks 0, Pioneers 0.\n\n", 9),
            opening);
}

TEST(PbpLatestSituation, TailsWithoutAWholeSituationGiveNothing) {
  const std::vector<std::string> tails = {
      "",
      "\r\n\r\n",
      "Zane passes to York for 5 yards. Touchdown!\r\n",
      "yards.\r\n\r\nZane passes to York for 5 yards. Touchdown!\r\n\r\nOrtiz's extra point is "
      "good.\r\n",
      // A situation still being written has no score yet.
      "good.\r\n\r\nHawks ball. First and 10 at their 25 yard line.\r\n12:17 left in the fir",
      std::string(5000, '\x80') + "\n\n" + std::string(5000, '\n'),
  };
  for (const auto& tail : tails) {
    SCOPED_TRACE(tail.substr(0, 80));
    EXPECT_EQ(LatestSituation(tail, 100), std::nullopt);
  }
}

// The score of a situation is one title row at most, whatever the log holds.
TEST(PbpLatestSituation, TheScoreIsCutToOneRow) {
  const std::string tail =
      "x\n\n9:00 left in the third quarter.\nThe score is " + std::string(2000, 'S') + "\n";
  const std::optional<GameSituation> situation = LatestSituation(tail, 100);
  ASSERT_TRUE(situation.has_value());
  EXPECT_EQ(situation->score, std::string(320, 'S'));
  EXPECT_EQ(situation->quarter, 3);
  EXPECT_EQ(situation->clock, "9:00");
}

}  // namespace
