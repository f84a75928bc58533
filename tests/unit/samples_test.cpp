// The sample games, read paragraph by paragraph through the program's own log readers as
// a spectator's refreshes would read them: the quarter only moves forward, the clock
// stays a clock, the score a score, the ball on the field; once a play is logged the
// readers show exactly the situation, ball spot, down and distance of the game, and while
// the next play is being called, that situation with the play before it. Between them
// the samples show every banner and every down, and overtime. The same logs written with
// blank lines after the newest paragraph read exactly the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/log_format.h"
#include "game_simulator/simulator.h"
#include "game_simulator/wording.h"
#include "pbp/scoreboard_reading.h"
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
  ScoreboardState state;
  bool situation = false;
  int spot = 0;
  std::string banner;  // the big play, empty when there is none
  std::string down;    // the panel's ordinal ("1st" ...), empty when not drawn
  std::string distance;
};

std::string BigPlayName(BigPlay bigPlay) {
  switch (bigPlay) {
    case BigPlay::kTouchdown:
      return "touchdown";
    case BigPlay::kFieldGoal:
      return "field goal";
    case BigPlay::kInterception:
      return "interception";
    case BigPlay::kSafety:
      return "safety";
    case BigPlay::kFumble:
      break;
  }
  return "fumble";
}

// Reads like DrawScoreboard: one reading of the log with the held values, then the banner
// or else the panel.
void ReadRefresh(Refresh& refresh) {
  static const char* const kOrdinals[] = {"", "1st", "2nd", "3rd", "4th"};
  const ScoreboardReading reading = ReadScoreboard("play.log", refresh.state);
  refresh.state = reading.state;
  refresh.situation = reading.situation;
  refresh.spot = reading.ballSpot;
  refresh.banner = reading.bigPlay ? BigPlayName(*reading.bigPlay) : "";
  refresh.down.clear();
  refresh.distance.clear();
  if (reading.bigPlay || !reading.downAndDistance) return;
  const DownAndDistance& panel = *reading.downAndDistance;
  ASSERT_TRUE(panel.down >= 0 && panel.down <= 4);
  refresh.down = kOrdinals[panel.down];
  const std::size_t digits = panel.distance.find_first_not_of(' ');
  refresh.distance = digits == std::string::npos ? "" : panel.distance.substr(digits);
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

// Where the field shows the ball of a situation: its yard line, "their 35" in the own
// half (left of midfield), "the Bison 35" or "the 50" in the other.
int SituationSpot(const GameParagraph& situation) {
  static const std::regex kYardLine("(their|the [A-Z][a-z]+|the) ([0-9]+) yard line");
  std::smatch match;
  const std::string text = tools::JoinLines(situation.lines);
  if (!std::regex_search(text, match, kYardLine)) return 0;
  const int yards = std::stoi(match[2].str());
  return match[1].str() == "their" ? -yards : yards;
}

// While the play after a situation is being called: the situation's values, its yard
// line, the newest play's banner (`playBanner`, none before the first play) or else the
// panel it states, and the newest play (or the situation itself when there is none yet)
// below the field.
void ExpectSituation(const tools::SimulatedGame& game, const std::vector<std::string>& texts,
                     std::size_t i, const Refresh& refresh, const std::string& playBanner,
                     const std::string& where) {
  const GameParagraph& paragraph = game.paragraphs[i];
  std::size_t play = i;
  while (play > 0 && game.paragraphs[play].kind != GameParagraph::Kind::Play) --play;
  if (game.paragraphs[play].kind != GameParagraph::Kind::Play) play = i;
  std::string down;
  std::string distance;
  ExpectedPanel(paragraph, down, distance);
  EXPECT_TRUE(refresh.situation) << where;
  EXPECT_EQ(refresh.state.quarter, paragraph.quarter) << where;
  EXPECT_EQ(refresh.state.clock, tools::ClockText(paragraph.clockSeconds)) << where;
  EXPECT_EQ(refresh.state.score, game.home + " " + std::to_string(paragraph.homeScore) + ", " +
                                     game.away + " " + std::to_string(paragraph.awayScore) + ".  ")
      << where;
  EXPECT_EQ(refresh.spot, SituationSpot(paragraph)) << where;
  EXPECT_EQ(refresh.banner, play == i ? "" : playBanner) << where;
  if (refresh.banner.empty()) {
    EXPECT_EQ(refresh.down, down) << where;
    EXPECT_EQ(refresh.distance, distance) << where;
  }
  EXPECT_EQ(refresh.state.playText, NoCarriageReturns(texts[play]) + "\n") << where;
}

// Checks the values a refresh shows after every paragraph and, after a play, that they
// are the game's own.
void WalkGame(const tools::SimulatedGame& game, Seen& seen) {
  static const std::regex kClock("[ 0-9][0-9]:[0-9][0-9]|[0-9]:[0-9][0-9]");
  static const std::regex kScore("[A-Z][a-z]+ [0-9]+, [A-Z][a-z]+ [0-9]+\\.  ");
  testsupport::TempDir dir;
  const std::vector<std::string> texts = tools::ParagraphTexts(game);
  Refresh refresh;
  std::string playBanner;  // the newest play's
  for (std::size_t i = 0; i < texts.size(); ++i) {
    {
      std::ofstream log("play.log", std::ios::binary | std::ios::app);
      log << tools::LogChunk(texts, i);
    }
    const int quarterBefore = refresh.state.quarter;
    ReadRefresh(refresh);
    const GameParagraph& paragraph = game.paragraphs[i];
    const std::string where = "paragraph " + std::to_string(i) + ":\n" + NoCarriageReturns(texts[i]);
    EXPECT_GE(refresh.state.quarter, quarterBefore) << where;
    EXPECT_TRUE(refresh.state.quarter >= 1 && refresh.state.quarter <= 5) << where;
    EXPECT_TRUE(std::regex_match(refresh.state.clock, kClock)) << where << "\nclock '" << refresh.state.clock << "'";
    EXPECT_TRUE(i == 0 || std::regex_match(refresh.state.score, kScore)) << where << "\nscore '" << refresh.state.score << "'";
    EXPECT_TRUE(refresh.spot >= -50 && refresh.spot <= 50) << where;
    if (paragraph.kind == GameParagraph::Kind::Play) {
      const std::string score = game.home + " " + std::to_string(paragraph.homeScore) + ", " + game.away + " " +
                                std::to_string(paragraph.awayScore) + ".  ";
      EXPECT_EQ(refresh.state.quarter, paragraph.quarter) << where;
      EXPECT_EQ(refresh.state.clock, tools::ClockText(paragraph.clockSeconds)) << where;
      EXPECT_EQ(refresh.state.score, score) << where;
      EXPECT_EQ(refresh.state.playText, NoCarriageReturns(texts[i]) + "\n") << where;
      if (paragraph.drawnSpot) {
        EXPECT_EQ(refresh.spot, *paragraph.drawnSpot) << where;
      }
      if (!refresh.down.empty()) seen.downs.insert(refresh.down);
      if (refresh.distance == "GOAL") seen.downs.insert("GOAL");
      if (!refresh.banner.empty()) seen.banners.insert(refresh.banner);
      playBanner = refresh.banner;
      if (refresh.state.quarter == 5) seen.overtime = true;
      if (refresh.spot < 0) seen.leftHalf = true;
      if (refresh.spot > 0 && refresh.spot < 50) seen.rightHalf = true;
      if (i + 1 < texts.size() && refresh.banner.empty()) {
        std::string down;
        std::string distance;
        ExpectedPanel(game.paragraphs[i + 1], down, distance);
        EXPECT_EQ(refresh.down, down) << where;
        EXPECT_EQ(refresh.distance, distance) << where;
      }
    } else {
      ExpectSituation(game, texts, i, refresh, playBanner, where);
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
  std::set<std::string> banners;
  for (const auto& sample : ReadSeeds()) {
    SCOPED_TRACE(sample.file);
    Seen seen;
    WalkGame(tools::SimulateGame(sample.seed), seen);
    if (HasFailure()) return;
    banners.insert(seen.banners.begin(), seen.banners.end());
    seen.banners.erase("safety");  // not every game has one
    EXPECT_EQ(seen.banners,
              (std::set<std::string>{"touchdown", "field goal", "interception", "fumble"}));
    EXPECT_EQ(seen.downs, (std::set<std::string>{"1st", "2nd", "3rd", "4th", "GOAL"}));
    EXPECT_TRUE(seen.leftHalf);
    EXPECT_TRUE(seen.rightHalf);
    overtime = overtime || seen.overtime;
  }
  EXPECT_TRUE(overtime) << "no sample goes to overtime";
  EXPECT_EQ(banners.count("safety"), 1u) << "no sample has a safety";
}

// Every sample written with blank lines after the newest paragraph (the football
// program may end each paragraph with its blank line) reads, after every paragraph and
// with the values held from the refresh before, exactly as written without them.
TEST(Samples, BlankLinesAfterTheNewestParagraphChangeNothing) {
  testsupport::TempDir dir;
  const std::string kPlain = "plain.log";
  const std::string kBlank = "blank.log";
  for (const auto& sample : ReadSeeds()) {
    const std::vector<std::string> texts = tools::ParagraphTexts(tools::SimulateGame(sample.seed));
    for (const std::string blankLines : {"\r\n", "\r\n\r\n", "\n\n\n", "\r\n\r\r\n"}) {
      SCOPED_TRACE(sample.file + " with blank lines '" + NoCarriageReturns(blankLines) + "'");
      testsupport::WriteFile("plain.log", "");
      testsupport::WriteFile("blank.log", "");
      std::uintmax_t size = 0;
      ScoreboardState plainHeld;
      ScoreboardState blankHeld;
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string chunk = tools::LogChunk(texts, i);
        std::ofstream(kPlain, std::ios::binary | std::ios::app) << chunk;
        std::filesystem::resize_file(kBlank, size);  // the blank lines go before the next paragraph
        std::ofstream(kBlank, std::ios::binary | std::ios::app) << chunk << blankLines;
        size += chunk.size();
        const ScoreboardReading plain = ReadScoreboard(kPlain, plainHeld);
        const ScoreboardReading blank = ReadScoreboard(kBlank, blankHeld);
        ASSERT_TRUE(plain == blank)
            << "after paragraph " << i << ":\n"
            << NoCarriageReturns(texts[i]) << "\nplay text '" << blank.state.playText << "'";
        plainHeld = plain.state;
        blankHeld = blank.state;
      }
    }
  }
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
