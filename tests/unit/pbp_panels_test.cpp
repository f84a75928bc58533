// The down and distance and the big plays read from the play text: the worked plays,
// texts of unexpected shape, the order of the big-play tests, the safety, and a missed
// kick that is no field goal.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <fstream>
#include <sstream>

#include "display/down_and_distance_panel.h"
#include "game_simulator/simulator.h"
#include "pbp/big_play.h"
#include "pbp/down_and_distance.h"
#include "pbp/scoreboard_reading.h"

namespace {

struct PanelCase {
  std::string playText;
  std::optional<DownAndDistance> reading;
};

TEST(PbpDownAndDistance, ReadsTheWorkedPlays) {
  const std::vector<PanelCase> cases = {
      {"The pass is caught for 12 yards.\nFirst down!\nFirst and 10 yards.\n",
       DownAndDistance{1, "10"}},
      // A blank and one digit are kept as they stand.
      {"The run gains 3 yards.\nThird and 2 yards.\n", DownAndDistance{3, " 2"}},
      {"The run gains 1 yard.\nFourth and goal from the 3.\n", DownAndDistance{4, "GOAL"}},
      {"The run gains 3 yards.\nSecond and 7 yards.\n", DownAndDistance{2, " 7"}},
      {"Incomplete.\nFourth and 12 yards.\n", DownAndDistance{4, "12"}},
      // "First" is looked for before "Second", wherever the two stand.
      {"Second effort.\nFirst and 10 yards.\n", DownAndDistance{1, "10"}},
      {kWaitingText, std::nullopt},
      {"", std::nullopt},
      {"first and 10 yards.\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playText);
    EXPECT_EQ(ReadDownAndDistance(c.playText), c.reading);
  }
}

// Texts that break the expected shape get an empty distance, and no down when the part
// after the "!" names none; nothing is read outside the text.
TEST(PbpDownAndDistance, UnexpectedShapesGiveAnEmptyDistance) {
  const std::vector<PanelCase> cases = {
      {"First down!", DownAndDistance{0, ""}},
      {"Fourth", DownAndDistance{4, ""}},
      {"Third down\n", DownAndDistance{3, ""}},               // no "and"
      {"First and", DownAndDistance{1, ""}},                  // nothing after the prefix
      {"First and 1\n", DownAndDistance{1, ""}},              // fewer than eight left
      {"First down! and 4 to go", DownAndDistance{0, ""}},    // "and" too near the start
      {"Second!\n", DownAndDistance{0, ""}},
      // Without its final newline the stated line is read all the same (the fixed cut from
      // the end would end before the 9).
      {"First and 9 yards.", DownAndDistance{1, " 9"}},
      {"First and 9 yds.", DownAndDistance{1, ""}},  // no unit: the fixed cut from the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playText);
    EXPECT_EQ(ReadDownAndDistance(c.playText), c.reading);
  }
}

// Lines between "First down!" and the down line, or after it: the down and distance come
// from the "<Down> and <N> yards." (or "to go", "and goal") line wherever it stands.
TEST(PbpDownAndDistance, ReadsTheDownLineWhereverItStands) {
  const std::vector<PanelCase> cases = {
      {"Zane passes to Grant for 12 yards.\nFirst down!\nTimeout, Hawks.\nFirst and 10 yards.\n",
       DownAndDistance{1, "10"}},
      {"Hayes runs for 3 yards.\nFirst down!\nTwo-minute warning.\nTimeout, Pioneers.\n"
       "Second and 7 yards.\n",
       DownAndDistance{2, " 7"}},
      {"Hayes runs for 9 yards.\nFirst down!\nEnd of the first quarter.\n"
       "First and goal from the 4.\n",
       DownAndDistance{1, "GOAL"}},
      {"Hayes runs for 2 yards.\nThird and 1 to go.\nTimeout, Hawks.\n", DownAndDistance{3, " 1"}},
      {"Hayes runs for 2 yards.\nFourth and 12 yards.\nThe crowd roars.\n",
       DownAndDistance{4, "12"}},
      // The first such line decides, as in a situation.
      {"Second and 5 yards, said the radio.\nFirst down!\nFirst and 10 yards.\n",
       DownAndDistance{2, " 5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playText);
    EXPECT_EQ(ReadDownAndDistance(c.playText), c.reading);
  }
}

TEST(PbpDownAndDistance, SurvivesEveryCutOfAPlayText) {
  const std::string text = "The pass is caught for 12 yards.\nFirst down!\nSecond and 10 yards.\n";
  for (std::size_t begin = 0; begin <= text.size(); ++begin) {
    for (std::size_t length = 0; begin + length <= text.size(); ++length) {
      const auto reading = ReadDownAndDistance(text.substr(begin, length));
      if (reading) {
        EXPECT_GE(reading->down, 0);
        EXPECT_LE(reading->down, 4);
        EXPECT_LE(reading->distance.size(), 4u);
      }
    }
  }
}

// The panel as the screen draws it, line by line, for the down and distance that a play
// ends with: "  Down", the ordinal, an empty line, "  Dist", and the distance.
std::vector<std::string> PanelOf(int down, int toGo, bool goalToGo) {
  static const char* const kOrdinals[] = {"  1st", "  2nd", "  3rd", "  4th"};
  std::string distance = "  GOAL";
  if (!goalToGo) distance = toGo < 10 ? "    " + std::to_string(toGo) : "   " + std::to_string(toGo);
  return {"  Down", kOrdinals[down - 1], "", "  Dist", distance};
}

// Every play of every sample and of more simulated games, as the scoreboard reads it when
// it is the newest paragraph: the panel is the game's own next down and distance, cell for
// cell; a play that ends with none has no panel.
TEST(PbpDownAndDistance, ThePanelOfEveryPlayIsTheGamesNextDown) {
  std::vector<std::uint64_t> seeds;
  std::ifstream list(std::string(GRIDCASTER_SOURCE_DIR) + "/samples/seeds.txt");
  std::string line;
  while (std::getline(list, line)) {
    std::istringstream words(line);
    std::string file;
    std::uint64_t seed = 0;
    if (!line.empty() && line[0] != '#' && (words >> file >> seed)) seeds.push_back(seed);
  }
  ASSERT_GE(seeds.size(), 3u);
  for (std::uint64_t seed = 100; seed < 120; ++seed) seeds.push_back(seed);
  int panels = 0;
  for (const std::uint64_t seed : seeds) {
    const tools::SimulatedGame game = tools::SimulateGame(seed);
    for (const tools::GameParagraph& paragraph : game.paragraphs) {
      if (paragraph.kind != tools::GameParagraph::Kind::Play) continue;
      std::string playText;
      for (const std::string& text : paragraph.lines) playText += text + "\n";
      SCOPED_TRACE("seed " + std::to_string(seed) + ":\n" + playText);
      const std::optional<DownAndDistance> reading = ReadDownAndDistance(playText);
      if (paragraph.nextDown == 0) {
        EXPECT_EQ(reading, std::nullopt);
        continue;
      }
      ASSERT_TRUE(reading.has_value());
      EXPECT_EQ(PanelLines(*reading),
                PanelOf(paragraph.nextDown, paragraph.nextToGo, paragraph.nextGoalToGo));
      ++panels;
    }
  }
  EXPECT_GT(panels, 4000);
}

struct BigPlayCase {
  std::string playText;
  std::optional<BigPlay> bigPlay;
};

TEST(PbpBigPlay, FindsTheFirstBigPlay) {
  const std::vector<BigPlayCase> cases = {
      {"Touchdown! The run goes 40 yards.", BigPlay::kTouchdown},
      {"The 30 yard field goal is good.", BigPlay::kFieldGoal},
      {"Third and goal.\nThe run makes a good gain.", BigPlay::kFieldGoal},
      {"The pass is intercepted at the 30.", BigPlay::kInterception},
      {"An interception!", BigPlay::kInterception},
      {"He fumbles, fumble recovered.", BigPlay::kFumble},
      {"Touchdown after a fumble.", BigPlay::kTouchdown},
      {"Zane is sacked by Foster in the end zone. Safety!", BigPlay::kSafety},
      {"safety first. SAFETY!", std::nullopt},
      {"TOUCHDOWN! touchdown!", std::nullopt},
      {"Fumble!", std::nullopt},
      {"Intercepted!", std::nullopt},
      {"The extra point is good.", std::nullopt},
      {"", std::nullopt},
      {kWaitingText, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playText);
    EXPECT_EQ(FindBigPlay(c.playText), c.bigPlay);
  }
}

// Texts that hold the words of two big plays: the order of the tests decides, whatever
// the order of the words in the text.
TEST(PbpBigPlay, TheOrderOfTheTestsDecides) {
  const std::vector<BigPlayCase> cases = {
      {"Reyes's pass is intercepted by Diaz, who fumbles; Brooks recovers.", BigPlay::kInterception},
      {"Lopez fumbles. The loose ball is intercepted in the air by Diaz.", BigPlay::kInterception},
      {"Zane fumbles in the end zone and falls on it. Safety!", BigPlay::kFumble},
      {"Safety! The free kick is intercepted.", BigPlay::kInterception},
      {"The 30 yard field goal is good. Safety!", BigPlay::kFieldGoal},
      {"Safety! No, the referee says Touchdown!", BigPlay::kTouchdown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playText);
    EXPECT_EQ(FindBigPlay(c.playText), c.bigPlay);
  }
}

// A kick that was "no good" missed: it gets no field goal, and the other big plays are
// found as always.
TEST(PbpBigPlay, MissedKickIsNoFieldGoal) {
  const std::vector<BigPlayCase> cases = {
      {"Ortiz's 42 yard field goal is no good, wide.\nFirst and 10 yards.\n", std::nullopt},
      {"The kick is no good. That was a field goal try.", std::nullopt},
      {"Fourth and goal. The kick is good, the next one no good.", std::nullopt},
      {"Touchdown! The extra point is no good, the field goal unit walks off.",
       BigPlay::kTouchdown},
      {"The field goal is no good. The holder's fumble is recovered.", BigPlay::kFumble},
      {"The field goal is no good and the return is intercepted.", BigPlay::kInterception},
      {"The 30 yard field goal is good. No good deed goes unpunished.", BigPlay::kFieldGoal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playText);
    EXPECT_EQ(FindBigPlay(c.playText), c.bigPlay);
  }
}

}  // namespace
