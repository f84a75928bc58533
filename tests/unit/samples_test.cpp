// The sample games, read paragraph by paragraph through the program's own log readers as
// a spectator's refreshes would read them: the quarter only moves forward, the clock
// stays a clock, the score a score, the ball on the field, and once a play is logged
// the readers show exactly the situation, ball spot, down and distance of the game.
// Between them the samples show every banner and every down, and overtime.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/log_format.h"
#include "game_simulator/simulator.h"
#include "game_simulator/wording.h"
#include "pbp/big_play.h"
#include "pbp/down_and_distance.h"
#include "pbp/log_reader.h"
#include "support/screen.h"
#include "support/temp_dir.h"

namespace {

using tools::GameParagraph;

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

// What one spectator refresh reads and draws.
struct Refresh {
  std::string score;
  int quarter = 1;
  std::string clock = "0:00";
  std::string playText;
  int spot = 0;
  std::string banner;  // the big-play banner, empty when there is none
  std::string down;    // the panel's ordinal ("1st" ...), empty when not drawn
  std::string distance;
};

std::string LineAfter(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label + "\n");
  if (at == std::string::npos) return "";
  const std::size_t start = at + label.size() + 1;
  std::string line = text.substr(start, text.find('\n', start) - start);
  line.erase(0, line.find_first_not_of(' '));
  return line;
}

// Reads like DrawScoreboard: score, quarter, clock, play text, spot, with the held values.
void ReadRefresh(const LogReader& reader, Refresh& refresh) {
  const std::string file = "play.log";
  refresh.score = reader.ReadScore(file, refresh.score);
  refresh.quarter = reader.ReadQuarter(file, refresh.quarter);
  refresh.clock = reader.ReadClock(file, refresh.clock);
  refresh.playText = reader.ReadPlayText(file);
  refresh.spot = reader.ReadBallSpot(file);
  refresh.banner.clear();
  refresh.down.clear();
  refresh.distance.clear();
  bool noBigPlay = true;
  const std::string banner = testsupport::CaptureOutput([&] { noBigPlay = ShowBigPlay(refresh.playText); });
  for (const char* text : {"!!!!TOUCHDOWN!!!!", "FIELD GOAL!", "INTERCEPTION!", "FUMBLE!"}) {
    if (banner.find(text) != std::string::npos) refresh.banner = text;
  }
  EXPECT_EQ(noBigPlay, refresh.banner.empty());
  if (!noBigPlay) return;
  const std::string panel = testsupport::CaptureOutput([&] { DrawDownAndDistance(refresh.playText); });
  refresh.down = LineAfter(panel, "  Down");
  refresh.distance = LineAfter(panel, "  Dist");
}

// The panel that the situation paragraph's "Second and 7 at ..." should give.
void ExpectedPanel(const GameParagraph& situation, std::string& down, std::string& distance) {
  static const std::regex kDown("(First|Second|Third|Fourth) and (goal|[0-9]+) at");
  static const char* const kOrdinals[] = {"1st", "2nd", "3rd", "4th"};
  std::smatch match;
  const std::string text = tools::JoinLines(situation.lines);
  if (!std::regex_search(text, match, kDown)) return;
  for (int d = 1; d <= 4; ++d) {
    if (match[1].str() == tools::DownWord(d)) down = kOrdinals[d - 1];
  }
  distance = match[2].str() == "goal" ? "GOAL" : match[2].str();
}

// What the walk through one game saw.
struct Seen {
  std::set<std::string> banners;
  std::set<std::string> downs;
  bool overtime = false;
  bool leftHalf = false;
  bool rightHalf = false;
};

std::string NoCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

// Checks the values a refresh shows after every paragraph and, after a play, that they
// are the game's own.
void WalkGame(const tools::SimulatedGame& game, Seen& seen) {
  static const std::regex kClock("[ 0-9][0-9]:[0-9][0-9]|[0-9]:[0-9][0-9]");
  static const std::regex kScore("[A-Z][a-z]+ [0-9]+, [A-Z][a-z]+ [0-9]+\\.  ");
  testsupport::TempDir dir;
  const std::vector<std::string> texts = tools::ParagraphTexts(game);
  const LogReader reader;
  Refresh refresh;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    {
      std::ofstream log("play.log", std::ios::binary | std::ios::app);
      log << tools::LogChunk(texts, i);
    }
    const int quarterBefore = refresh.quarter;
    ReadRefresh(reader, refresh);
    const GameParagraph& paragraph = game.paragraphs[i];
    const std::string where = "paragraph " + std::to_string(i) + ":\n" + NoCarriageReturns(texts[i]);
    EXPECT_GE(refresh.quarter, quarterBefore) << where;
    EXPECT_TRUE(refresh.quarter >= 1 && refresh.quarter <= 5) << where;
    EXPECT_TRUE(std::regex_match(refresh.clock, kClock)) << where << "\nclock '" << refresh.clock << "'";
    EXPECT_TRUE(i == 0 || std::regex_match(refresh.score, kScore)) << where << "\nscore '" << refresh.score << "'";
    EXPECT_TRUE(refresh.spot >= -50 && refresh.spot <= 50) << where;
    if (paragraph.kind == GameParagraph::Kind::Play) {
      const std::string score = game.home + " " + std::to_string(paragraph.homeScore) + ", " + game.away + " " +
                                std::to_string(paragraph.awayScore) + ".  ";
      EXPECT_EQ(refresh.quarter, paragraph.quarter) << where;
      EXPECT_EQ(refresh.clock, tools::ClockText(paragraph.clockSeconds)) << where;
      EXPECT_EQ(refresh.score, score) << where;
      EXPECT_EQ(refresh.playText, NoCarriageReturns(texts[i]) + "\n") << where;
      if (paragraph.drawnSpot) {
        EXPECT_EQ(refresh.spot, *paragraph.drawnSpot) << where;
      }
      if (!refresh.down.empty()) seen.downs.insert(refresh.down);
      if (refresh.distance == "GOAL") seen.downs.insert("GOAL");
      if (!refresh.banner.empty()) seen.banners.insert(refresh.banner);
      if (refresh.quarter == 5) seen.overtime = true;
      if (refresh.spot < 0) seen.leftHalf = true;
      if (refresh.spot > 0 && refresh.spot < 50) seen.rightHalf = true;
      if (i + 1 < texts.size() && refresh.banner.empty()) {
        std::string down;
        std::string distance;
        ExpectedPanel(game.paragraphs[i + 1], down, distance);
        EXPECT_EQ(refresh.down, down) << where;
        EXPECT_EQ(refresh.distance, distance) << where;
      }
    }
    if (testing::Test::HasFailure()) return;
  }
}

TEST(Samples, AreTheSimulatorsGamesOfTheirSeeds) {
  const std::vector<Sample> samples = ReadSeeds();
  ASSERT_GE(samples.size(), 3u);
  for (const auto& sample : samples) {
    const std::string bytes = testsupport::ReadFile(kSamples + sample.file);
    EXPECT_EQ(bytes, tools::JoinLog(tools::ParagraphTexts(tools::SimulateGame(sample.seed))))
        << sample.file << " is not the game of seed " << sample.seed
        << "; regenerate the samples (build target `samples`)";
    EXPECT_EQ(bytes.find("\r\n\r\n\r\n"), std::string::npos) << sample.file;
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << sample.file;
    EXPECT_NE(bytes.substr(bytes.size() - 4), "\r\n\r\n") << sample.file;
  }
}

TEST(Samples, ReadThroughTheLogReadersShowEveryBannerAndDown) {
  bool overtime = false;
  for (const auto& sample : ReadSeeds()) {
    SCOPED_TRACE(sample.file);
    Seen seen;
    WalkGame(tools::SimulateGame(sample.seed), seen);
    if (HasFailure()) return;
    EXPECT_EQ(seen.banners,
              (std::set<std::string>{"!!!!TOUCHDOWN!!!!", "FIELD GOAL!", "INTERCEPTION!", "FUMBLE!"}));
    EXPECT_EQ(seen.downs, (std::set<std::string>{"1st", "2nd", "3rd", "4th", "GOAL"}));
    EXPECT_TRUE(seen.leftHalf);
    EXPECT_TRUE(seen.rightHalf);
    overtime = overtime || seen.overtime;
  }
  EXPECT_TRUE(overtime) << "no sample goes to overtime";
}

TEST(Samples, EverySimulatedGameReadsBackAsItWasPlayed) {
  for (std::uint64_t seed = 100; seed < 106; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Seen seen;
    WalkGame(tools::SimulateGame(seed), seen);
    if (HasFailure()) return;
  }
}

}  // namespace
