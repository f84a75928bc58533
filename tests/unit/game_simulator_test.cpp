// The game simulator's log: its paragraphs keep the wording rules that let the log
// readers find the clock, quarter, score, ball position, down and big plays, and a
// game runs from the toss to the final whistle the same way for the same seed.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "common/log_format.h"
#include "game_simulator/roster.h"
#include "game_simulator/simulator.h"
#include "game_simulator/wording.h"

namespace {

using tools::GameParagraph;

// Games of seeds 1 to 150. The number has to be high enough for an overtime game and for each kind
// of score and turnover to turn up, as the tests below demand at least one of each.
constexpr int kSeeds = 150;

// Looks for a part of the text, with case: "yard" is also found in "yards", but "First" is not
// found in "first".
bool Has(const std::string& text, const std::string& word) {
  return text.find(word) != std::string::npos;
}

std::string Describe(std::uint64_t seed, std::size_t index, const std::string& text) {
  return "seed " + std::to_string(seed) + ", paragraph " + std::to_string(index) + ":\n" + text;
}

// The rules for a situation paragraph: the first "yard" belongs to the ball position,
// "their" only stands for the own half, "left" comes once, right after the clock at the
// start of a line, and the score line is last.
void CheckSituation(const GameParagraph& paragraph, const std::string& text, const std::string& where) {
  // Static, so that the patterns are compiled once and not again for each paragraph of 150 games.
  static const std::regex kPosition(
      "(at|from) (their [1-4]?[0-9]|the 50|the [A-Z][a-z]+ [1-4]?[0-9]) yard line");
  static const std::regex kClockLine("^(1[0-5]|[0-9]):[0-5][0-9] left (in the (first|second|third|fourth) quarter|in overtime)\\.$");
  static const std::regex kScoreLine("^The score is [A-Z][a-z]+ [0-9]+, [A-Z][a-z]+ [0-9]+\\.$");
  // Guards the reading of the last two lines below. A failed ASSERT leaves this function but not
  // the test that called it, which is why the caller looks at HasFailure.
  ASSERT_GE(paragraph.lines.size(), 3u) << where;
  const std::size_t yard = text.find("yard");
  std::smatch position;
  ASSERT_TRUE(std::regex_search(text, position, kPosition)) << where;
  // The match ends in "yard line", 9 characters, so its end less 9 is where its "yard" starts. In
  // "Final whistle at the 50 yard line." the match starts at 14 and is 19 long: 33 - 9 = 24, the
  // place of the first "yard".
  EXPECT_EQ(static_cast<std::size_t>(position.position(0) + position.length(0)) - 9, yard) << where;
  EXPECT_EQ(Has(text, "their"), Has(position.str(0), "their")) << where;
  const auto& lines = paragraph.lines;
  EXPECT_TRUE(std::regex_match(lines[lines.size() - 2], kClockLine)) << where;
  EXPECT_TRUE(std::regex_match(lines.back(), kScoreLine)) << where;
  // The first and the last find agree when the word occurs once; the clock line above already
  // proved that it is there.
  EXPECT_EQ(text.find("left"), text.rfind("left")) << where;
  EXPECT_EQ(text.find("score"), text.rfind("score")) << where;
  // Searching from "left" on keeps words of the earlier lines out. For quarter 3 the rest has to
  // hold "third" and none of the other four; 5 stands for overtime.
  const std::string afterClock = text.substr(text.find("left"));
  const char* const quarterWords[] = {"first", "second", "third", "fourth", "overtime"};
  for (int q = 1; q <= 5; ++q) {
    EXPECT_EQ(Has(afterClock, quarterWords[q - 1]), q == paragraph.quarter) << where;
  }
}

// The rules for a play paragraph: none of the words that the readers take from the
// paragraph before a play, "good" only for kicks, and a down word only in the closing
// down-and-distance line (and the "First down!" just above it).
void CheckPlay(const GameParagraph& paragraph, const std::string& text, const std::string& where) {
  // Matches "Second and 7 yards.", "Third and 1 to go." and "Third and goal from the 3.", each as
  // a whole line.
  static const std::regex kDownLine(
      "^(First|Second|Third|Fourth) and ([1-9][0-9]? yards|1 to go|goal from the [1-9][0-9]?)\\.$");
  for (const char* word : {"left", "score", "their", "That"}) EXPECT_FALSE(Has(text, word)) << where;
  if (Has(text, "good")) {
    EXPECT_TRUE(Has(text, " field ") || Has(text, "extra")) << where;
  }
  const auto& lines = paragraph.lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool downLine = std::regex_match(lines[i], kDownLine);
    EXPECT_TRUE(!downLine || i + 1 == lines.size()) << where;
    for (const char* down : {"First", "Second", "Third", "Fourth"}) {
      if (!Has(lines[i], down)) continue;
      EXPECT_TRUE(downLine || (lines[i] == "First down!" && i + 2 == lines.size())) << where;
    }
  }
  const std::size_t yard = text.find("yard");
  // Paragraphs with one of these words are exempt from the yard rule. After an incomplete pass,
  // for instance, the first "yard" may well be the one in a closing "Second and 10 yards."
  const bool keyword = Has(text, "extra") || Has(text, " field ") || Has(text, "kicks") ||
                       Has(text, "incomplete") || Has(text, "penalty");
  if (!keyword && yard != std::string::npos) {
    // In "for 5 yards" the character before "yard" is a blank and the one before that a digit. The
    // lower bound keeps both look-backs inside the text.
    ASSERT_GE(yard, 3u) << where;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text[yard - 2]))) << where;
    EXPECT_EQ(text[yard - 1], ' ') << where;
    // The difference is where the closing line starts. A first "yard" behind it would be the
    // distance still to go, taken for the yards of the play.
    EXPECT_FALSE(std::regex_match(lines.back(), kDownLine) && yard > text.size() - lines.back().size())
        << "the first yard count is the down line's: " << where;
  }
}

TEST(GameSimulator, EveryParagraphKeepsTheWordingRules) {
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    const tools::SimulatedGame game = tools::SimulateGame(seed);
    for (std::size_t i = 0; i < game.paragraphs.size(); ++i) {
      const GameParagraph& paragraph = game.paragraphs[i];
      const std::string text = tools::JoinLines(paragraph.lines);
      const std::string where = Describe(seed, i, text);
      EXPECT_FALSE(Has(text, "That")) << where;
      for (const auto& line : paragraph.lines) EXPECT_FALSE(line.empty()) << where;
      if (paragraph.kind == GameParagraph::Kind::Situation) {
        CheckSituation(paragraph, text, where);
      } else {
        CheckPlay(paragraph, text, where);
      }
      // Stops at the first bad paragraph, since one wrong phrase would otherwise be reported again
      // in game after game.
      if (HasFailure()) return;
    }
  }
}

TEST(GameSimulator, AGameRunsFromTheTossToTheFinalWhistle) {
  int overtimeGames = 0;
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    const tools::SimulatedGame game = tools::SimulateGame(seed);
    const auto& paragraphs = game.paragraphs;
    ASSERT_GE(paragraphs.size(), 200u) << seed;
    // Situations and plays alternate, starting with a situation, so an even count means that the
    // last paragraph is a play and the one before it the final situation.
    ASSERT_EQ(paragraphs.size() % 2, 0u) << seed;
    EXPECT_TRUE(Has(paragraphs.front().lines.front(), "win the coin toss")) << seed;
    int quarter = 1;
    int clock = 15 * 60;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
      const auto& paragraph = paragraphs[i];
      EXPECT_EQ(paragraph.kind, i % 2 == 0 ? GameParagraph::Kind::Situation : GameParagraph::Kind::Play)
          << Describe(seed, i, tools::JoinLines(paragraph.lines));
      // Clock and quarter are followed through the situations alone; plays have had their kind
      // checked by now.
      if (paragraph.kind != GameParagraph::Kind::Situation) continue;
      ASSERT_GE(paragraph.quarter, quarter) << seed;
      // The clock goes back up when a quarter begins, so it is compared within one quarter. An
      // equal clock is allowed, as a play may take no time.
      if (paragraph.quarter == quarter) {
        EXPECT_LE(paragraph.clockSeconds, clock) << Describe(seed, i, "");
      }
      quarter = paragraph.quarter;
      clock = paragraph.clockSeconds;
    }
    const auto& last = paragraphs.back();
    const auto& whistle = paragraphs[paragraphs.size() - 2];
    EXPECT_EQ(whistle.lines.front(), "Final whistle at the 50 yard line.") << seed;
    EXPECT_TRUE(Has(last.lines.front(), "The game is over")) << seed;
    EXPECT_EQ(whistle.homeScore, game.homeScore) << seed;
    EXPECT_EQ(whistle.awayScore, game.awayScore) << seed;
    EXPECT_EQ(game.overtime, whistle.quarter == 5) << seed;
    // In quarters 1 to 4 a game ends with the clock at 0 and a winner. Overtime may end with time
    // left or with a tie.
    EXPECT_TRUE(whistle.quarter == 5 || whistle.clockSeconds == 0) << seed;
    EXPECT_TRUE(whistle.quarter == 5 || game.homeScore != game.awayScore) << seed;
    if (game.overtime) ++overtimeGames;
  }
  // Without one overtime game among the seeds, the conditions for quarter 5 above would pass
  // untested.
  EXPECT_GT(overtimeGames, 0);
}

TEST(GameSimulator, TheSameSeedGivesTheSameGame) {
  for (std::uint64_t seed : {1ull, 7ull, 123456789ull}) {
    EXPECT_EQ(tools::JoinLog(tools::ParagraphTexts(tools::SimulateGame(seed))),
              tools::JoinLog(tools::ParagraphTexts(tools::SimulateGame(seed))));
  }
  // Two seeds have to differ, or a simulator that ignored its seed would pass the loop above.
  EXPECT_NE(tools::JoinLog(tools::ParagraphTexts(tools::SimulateGame(1))),
            tools::JoinLog(tools::ParagraphTexts(tools::SimulateGame(2))));
}

TEST(GameSimulator, NamesHoldNoWordTheReadersReactTo) {
  const char* const words[] = {"left",  "first", "second", "third",  "fourth", "overtime",
                               "score", "their", "yard",   "goal",   "good",   "field",
                               "kick",  "extra", "loss",   "penalty", "incomplete", "intercept",
                               "fumble", "Touchdown", "That", "First", "Second", "Third",
                               "Fourth", "!", "Safety", "ball", "recovers", "two-point"};
  std::vector<std::string> names = tools::TeamNamePool();
  names.insert(names.end(), tools::PlayerNamePool().begin(), tools::PlayerNamePool().end());
  for (const auto& name : names) {
    // A part of a name is enough to fail: "Springfield" would hold "field". A new name in either
    // pool has to pass all of these words.
    for (const char* word : words) EXPECT_FALSE(Has(name, word)) << name << " holds " << word;
  }
}

// The game's record of its scores and turnovers: each names a play of its kind, in the
// order played, with the score after it; the points add up to the final score.
TEST(GameSimulator, RecordsEveryScoreAndTurnover) {
  using Kind = tools::GameEvent::Kind;
  // Indexed by the value of Kind, as are words and points below. All three have to follow the
  // order of the enum, so a new kind needs an entry in each.
  int kinds[5] = {};
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    const tools::SimulatedGame game = tools::SimulateGame(seed);
    int home = 0, away = 0;
    std::size_t play = 0;
    for (const tools::GameEvent& event : game.events) {
      const std::string where = Describe(seed, event.play, "");
      ASSERT_LT(event.play, game.paragraphs.size()) << where;
      // Strictly rising, so a play has at most one event. Zero can stand for "no event yet"
      // because paragraph 0 is a situation.
      EXPECT_TRUE(play == 0 || event.play > play) << where;
      play = event.play;
      const GameParagraph& paragraph = game.paragraphs[event.play];
      ASSERT_EQ(paragraph.kind, GameParagraph::Kind::Play) << where;
      const std::string text = tools::JoinLines(paragraph.lines);
      // For a fumble the event's team is the one that recovers the ball, not necessarily the one
      // that dropped it.
      const std::string words[] = {"Touchdown!", "field goal is good", "Safety!", "intercepted",
                                   "recovers for the " + event.team};
      EXPECT_TRUE(Has(text, words[static_cast<int>(event.kind)])) << where << text;
      const bool homeTeam = event.team == game.home;
      EXPECT_TRUE(homeTeam || event.team == game.away) << where;
      // The points since the event before, for the event's team and then for the other, whose
      // score must not move.
      const int scored = (homeTeam ? event.homeScore - home : event.awayScore - away);
      const int other = (homeTeam ? event.awayScore - away : event.homeScore - home);
      const int points[] = {6, 3, 2, 0, 0};
      EXPECT_GE(scored, points[static_cast<int>(event.kind)]) << where;
      // A touchdown's event includes the try after it: from 0 to 7 gives 7, within 6 to 8. The
      // other kinds have to match exactly, with 0 for turnovers.
      EXPECT_LE(scored, event.kind == Kind::Touchdown ? 8 : points[static_cast<int>(event.kind)])
          << where;
      EXPECT_EQ(other, 0) << where;
      home = event.homeScore;
      away = event.awayScore;
      ++kinds[static_cast<int>(event.kind)];
    }
    // After the loop these hold the score of the last event, so points that were scored without an
    // event would show here.
    EXPECT_EQ(home, game.homeScore) << "seed " << seed;
    EXPECT_EQ(away, game.awayScore) << "seed " << seed;
  }
  for (const int count : kinds) EXPECT_GT(count, 0);
}

TEST(GameSimulatorWording, PhrasesOfClockPositionAndDowns) {
  EXPECT_EQ(tools::ClockText(900), "15:00");
  // 545 is 9 * 60 + 5; the seconds are padded to two digits, the minutes are not.
  EXPECT_EQ(tools::ClockText(545), "9:05");
  EXPECT_EQ(tools::ClockText(0), "0:00");
  EXPECT_EQ(tools::PeriodText(3), "in the third quarter");
  EXPECT_EQ(tools::PeriodText(5), "in overtime");
  EXPECT_EQ(tools::SpotText(35, "Bison"), "their 35");
  EXPECT_EQ(tools::SpotText(50, "Bison"), "the 50");
  // Positions run from the team's own goal at 0 to the other at 100. Past the middle the distance
  // to the far goal is named: 100 - 65 = 35.
  EXPECT_EQ(tools::SpotText(65, "Bison"), "the Bison 35");
  EXPECT_EQ(tools::DownLine(2, 7, false, 40), "Second and 7 yards.");
  EXPECT_EQ(tools::DownLine(3, 1, false, 40), "Third and 1 to go.");
  // On goal to go the yards needed give way to the distance to the goal line, 100 - 97 = 3.
  EXPECT_EQ(tools::DownLine(3, 3, true, 97), "Third and goal from the 3.");
  EXPECT_EQ(tools::DownText(1, 8, true), "First and goal");
  const struct {
    int position;
    int spot;
  } spots[] = {{1, -1}, {35, -35}, {49, -49}, {50, 50}, {51, 49}, {90, 10}, {99, 1}, {100, 0}};
  for (const auto& c : spots) EXPECT_EQ(tools::DrawnSpot(c.position), c.spot) << c.position;
}

}  // namespace
