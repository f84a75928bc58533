// The catch-up view's scores and turnovers of every sample game, read from the log as a
// spectator's copy holds it, against the game's own record (the simulator's scoring
// summary): the same entries, line for line, and score lines that add up to the final
// score; and every play of the game among the latest plays or counted before them.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "display/catch_up_view.h"
#include "game_simulator/simulator.h"
#include "spectator/catch_up_reading.h"

namespace {

const std::string kSamples = std::string(GRIDCASTER_SOURCE_DIR) + "/samples/";

struct Sample {
  std::string file;
  std::uint64_t seed;
};

std::vector<Sample> ReadSeeds() {
  std::vector<Sample> samples;
  std::ifstream list(kSamples + "seeds.txt");
  std::string line;
  while (std::getline(list, line)) {
    std::istringstream words(line);
    Sample sample;
    if (line.empty() || line[0] == '#' || !(words >> sample.file >> sample.seed)) continue;
    samples.push_back(sample);
  }
  return samples;
}

// The points a score adds: 6 and its try (0, 1 or 2) for a touchdown, 3, 2; none for a
// turnover.
bool AddsUp(BigPlay kind, int added) {
  switch (kind) {
    case BigPlay::kTouchdown:
      return added >= 6 && added <= 8;
    case BigPlay::kFieldGoal:
      return added == 3;
    case BigPlay::kSafety:
      return added == 2;
    case BigPlay::kInterception:
    case BigPlay::kFumble:
      break;
  }
  return added == 0;
}

TEST(CatchUpSamples, EveryScoreAndTurnoverOfTheGameAndTheyAddUp) {
  static const std::regex kScore("([A-Za-z]+) ([0-9]+), ([A-Za-z]+) ([0-9]+)");
  const std::vector<Sample> samples = ReadSeeds();
  ASSERT_GE(samples.size(), 4u);
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.file);
    const tools::SimulatedGame game = tools::SimulateGame(sample.seed);
    const CatchUpReading reading = spectator::ReadCatchUp(kSamples + sample.file, 0);
    EXPECT_EQ(reading.earlierBigPlays, 0);
    // Since the log's first byte every play is new: those not kept are counted.
    long long plays = 0;
    for (const tools::GameParagraph& paragraph : game.paragraphs) {
      if (paragraph.kind == tools::GameParagraph::Kind::Play) ++plays;
    }
    EXPECT_EQ(static_cast<long long>(reading.latestPlays.size()) + reading.earlierLatest, plays);
    EXPECT_GT(reading.earlierLatest, 0);
    std::vector<std::string> lines;
    for (const BigPlayEntry& entry : reading.bigPlays) {
      lines.push_back(ScoringEntryText(entry).substr(2));  // without the list's indent
    }
    EXPECT_EQ(lines, tools::ScoringSummary(game));
    // Each score line adds what its kind scores; the last is the final score.
    int home = 0;
    int away = 0;
    for (const BigPlayEntry& entry : reading.bigPlays) {
      std::smatch match;
      ASSERT_TRUE(std::regex_match(entry.score, match, kScore)) << entry.score;
      const int newHome = std::stoi(match[2].str());
      const int newAway = std::stoi(match[4].str());
      EXPECT_TRUE(AddsUp(entry.bigPlay, newHome - home + newAway - away)) << entry.firstLine;
      EXPECT_TRUE(newHome == home || newAway == away) << entry.firstLine;
      home = newHome;
      away = newAway;
    }
    EXPECT_EQ(home, game.homeScore);
    EXPECT_EQ(away, game.awayScore);
  }
}

}  // namespace
