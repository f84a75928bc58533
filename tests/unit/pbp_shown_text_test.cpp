// The letters that the readers' filter drops, as the screens show them: UTF-8 sequences
// kept, a "?" for each byte that is not UTF-8, controls dropped; the same through every
// cut of a log; and every rule reading exactly what it reads without them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pbp/block_extractor.h"
#include "pbp/game_summary.h"
#include "pbp/latest_situation.h"
#include "pbp/paragraph_splitter.h"
#include "pbp/scoreboard_reading.h"
#include "pbp/shown_letters.h"
#include "support/temp_dir.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteFile;

// The log without its bytes outside printable ASCII and line feeds.
std::string Filtered(const std::string& log) {
  std::string kept;
  for (const char c : log) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\n' || (byte >= 0x20 && byte <= 0x7E)) kept.push_back(c);
  }
  return kept;
}

// A shown text without its letters: no byte outside ASCII, no "?" (the logs of these
// tests hold none of their own).
std::string WithoutLetters(const std::string& shown) {
  std::string kept;
  for (const char c : shown) {
    if (static_cast<unsigned char>(c) < 0x80 && c != '?') kept.push_back(c);
  }
  return kept;
}

std::string ShownLast(const LogBlocks& blocks) { return blocks.letters.last.Of(blocks.last); }

// The newest blocks of the log by the backward cut, the plain forward cut, and the
// paragraph splitter fed one byte at a time.
std::vector<LogBlocks> EveryCut(const std::string& log) {
  std::vector<LogBlocks> cuts;
  WriteFile("play.log", log);
  cuts.push_back(*pbp::ReadLogBlocks("play.log"));
  std::istringstream stream(log);
  cuts.push_back(ExtractLastBlockForward(stream));
  pbp::ParagraphSplitter splitter;
  LogBlocks split;
  for (const char c : log) {
    splitter.Feed(std::string_view(&c, 1), [&split](pbp::Paragraph&& paragraph) {
      split.previous = std::move(paragraph.text);
      split.letters.previous = std::move(paragraph.letters);
    });
  }
  pbp::Paragraph last = splitter.Finish();
  split.last = std::move(last.text);
  split.letters.last = std::move(last.letters);
  cuts.push_back(std::move(split));
  return cuts;
}

TEST(PbpShownText, LettersShowAsTheirUtf8AndOtherBytesAsQuestionMarks) {
  TempDir dir;
  const struct {
    const char* what;
    std::string log;
    std::string shown;
  } cases[] = {
      {"two bytes", "D\xc3\xbcsseldorf", "D\xc3\xbcsseldorf"},
      {"three bytes", "\xe2\x82\xac 5", "\xe2\x82\xac 5"},
      {"four bytes", "Go \xf0\x9f\x8f\x88!", "Go \xf0\x9f\x8f\x88!"},
      {"a wide name", "\xe6\x9d\xb1\xe4\xba\xac ball", "\xe6\x9d\xb1\xe4\xba\xac ball"},
      {"letters at both ends", "\xc3\x9crdingen Malm\xc3\xb6", "\xc3\x9crdingen Malm\xc3\xb6"},
      {"Latin-1", "D\xfcsseldorf", "D?sseldorf"},
      {"a stray continuation byte", "a\x80z", "a?z"},
      {"overlong forms", "x\xc0\xaf y\xe0\x80\xaf", "x?? y???"},
      {"a surrogate", "x\xed\xa0\x80y", "x???y"},
      {"above U+10FFFF", "x\xf4\x90\x80\x80", "x????"},
      {"cut at the end", "Caf\xc3", "Caf?"},
      {"cut at the end, three bytes", "x\xe2\x82", "x??"},
      {"cut by a letter", "\xe2\x82" "A", "??A"},
      {"cut by a line feed", "a\xc3\n\xa9", "a?\n?"},
      {"cut by a carriage return", "a\xc3\r\xa9z", "a??z"},
      {"a lead byte after a lead byte", "\xe2\xe2\x82\xac", "?\xe2\x82\xac"},
      {"controls show nothing", "a\tb\r\x7f\x1b" "c\xc2\x85" "d", "abcd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const LogBlocks& blocks : EveryCut(c.log)) {
      EXPECT_EQ(blocks.last, Filtered(c.log));
      EXPECT_EQ(ShownLast(blocks), c.shown);
    }
  }
}

// The letters after a blank line begin the paragraph after it; a block is cut as before.
TEST(PbpShownText, LettersAfterABlankLineBeginTheNextParagraph) {
  TempDir dir;
  const std::string log = "Kickoff.\r\n\r\n\xc3\x9cnal runs for 5 yards.\r\n";
  for (const LogBlocks& blocks : EveryCut(log)) {
    EXPECT_EQ(blocks.previous, "Kickoff.\n\n");
    EXPECT_EQ(blocks.letters.previous.Of(blocks.previous), "Kickoff.\n\n");
    EXPECT_EQ(blocks.last, "nal runs for 5 yards.\n");
    EXPECT_EQ(ShownLast(blocks), "\xc3\x9cnal runs for 5 yards.\n");
  }
}

const ScoreboardState kHeld{3, "held score", "1:11", "held"};

ScoreboardReading ReadingOf(const std::string& log, std::size_t earlierPlays = 0) {
  WriteFile("play.log", log);
  return ReadScoreboard("play.log", kHeld, earlierPlays);
}

// A log read with its letters and without: every rule's value is the same; the texts are
// the same once their letters are taken out.
void ExpectSameRules(const std::string& log) {
  const ScoreboardReading with = ReadingOf(log, 3);
  const ScoreboardReading without = ReadingOf(Filtered(log), 3);
  EXPECT_EQ(with.state.quarter, without.state.quarter);
  EXPECT_EQ(with.state.clock, without.state.clock);
  EXPECT_EQ(with.filteredPlayText, without.filteredPlayText);
  EXPECT_EQ(with.ballSpot, without.ballSpot);
  EXPECT_EQ(with.bigPlay, without.bigPlay);
  EXPECT_EQ(with.downAndDistance, without.downAndDistance);
  EXPECT_EQ(with.situation, without.situation);
  EXPECT_EQ(with.gameOver, without.gameOver);
  EXPECT_EQ(WithoutLetters(with.state.score), without.state.score);
  EXPECT_EQ(WithoutLetters(with.state.playText), without.state.playText);
  EXPECT_EQ(WithoutLetters(with.possession), without.possession);
  ASSERT_EQ(with.earlierPlays.size(), without.earlierPlays.size());
  for (std::size_t i = 0; i < with.earlierPlays.size(); ++i) {
    EXPECT_EQ(WithoutLetters(with.earlierPlays[i]), without.earlierPlays[i]);
  }
}

const std::string kSituation =
    "D\xc3\xbcsseldorf ball. Third and 7 at their 41 yard line.\r\n"
    "9:00 left in the third quarter.\r\nThe score is D\xc3\xbcsseldorf 20, "
    "\xe6\x9d\xb1\xe4\xba\xac 5.\r\n\r\n";

TEST(PbpShownText, TheScoreboardShowsTheLettersAndItsRulesReadAsBefore) {
  TempDir dir;
  const std::string log = "M\xc3\xbcller runs for 3 yards.\r\n\r\n" + kSituation +
                          "\xc3\x96zil runs to the K\xc3\xb6ln 30 for 11 yards.\xff "
                          "First down! That was quick.\r\n";
  const ScoreboardReading reading = ReadingOf(log, 3);
  EXPECT_EQ(reading.state.score, "D\xc3\xbcsseldorf 20, \xe6\x9d\xb1\xe4\xba\xac 5.  ");
  EXPECT_EQ(reading.possession, "D\xc3\xbcsseldorf");
  EXPECT_EQ(reading.state.playText, "\xc3\x96zil runs to the K\xc3\xb6ln 30 for 11 yards.? "
                                    "First down! ");
  EXPECT_EQ(reading.filteredPlayText, "zil runs to the Kln 30 for 11 yards. First down! ");
  EXPECT_EQ(reading.earlierPlays, std::vector<std::string>{"M\xc3\xbcller runs for 3 yards."});

  const std::vector<std::string> logs = {
      log,
      kSituation,                                              // a situation as the newest
      kSituation + "Touch\xc3\xa9" "down! Zane runs 41 yards.\r\n",  // a keyword split
      kSituation + "Fumble! Picked up \xc3\xa9 recovers for the \xc3\x89ire.\r\n",
      "First \xe2\x82\xac" "and 10 at the 5" "\xff" "0 yard line.\r\n",
      "K\xc3\xb6ln ball.\r\n14:5\xc3\xa9" "2 left in the sec\xc3\xb6ond quarter. sc\xc2\xa0ore is 1.",
      std::string(3000, '\x80') + "\n\n" + kSituation + std::string(600, '\xe9') + "x yard",
  };
  for (const std::string& each : logs) {
    SCOPED_TRACE(each.substr(0, 60));
    ExpectSameRules(each);
  }
  // A keyword that the letters split still reads as one: the banner is the touchdown's.
  EXPECT_EQ(ReadingOf(logs[2]).bigPlay, BigPlay::kTouchdown);
  EXPECT_EQ(ReadingOf(logs[2]).state.playText, "Touch\xc3\xa9" "down! Zane runs 41 yards.\n");
}

TEST(PbpShownText, TheGameListAndTheCatchUpViewShowTheLetters) {
  TempDir dir;
  const std::string before =
      "K\xc3\xb6ln ball. First and 10 at their 25 yard line.\r\n"
      "2:00 left in the second quarter.\r\nThe score is D\xc3\xbcsseldorf 14, K\xc3\xb6ln 3.\r\n\r\n";
  const std::string log = before +
                          "\xc3\x96zil passes to M\xc3\xbcller for 75 yards. Touchdown!\r\n\r\n"
                          "D\xc3\xbcsseldorf ball. First and 10 at their 35 yard line.\r\n"
                          "1:50 left in the second quarter.\r\n"
                          "The score is D\xc3\xbcsseldorf 14, K\xc3\xb6ln 10.\r\n";
  const std::optional<pbp::GameSituation> situation = pbp::LatestSituation(log, 0);
  ASSERT_TRUE(situation.has_value());
  EXPECT_EQ(situation->score, "D\xc3\xbcsseldorf 14, K\xc3\xb6ln 10.  ");

  WriteFile("play.log", log);
  const pbp::GameSummary summary = pbp::ReadGameSummary("play.log", 10, 0, 10);
  ASSERT_EQ(summary.scoring.size(), 1u);
  const pbp::ScoringPlay& play = summary.scoring[0];
  EXPECT_EQ(play.bigPlay, BigPlay::kTouchdown);
  EXPECT_EQ(play.team, "K\xc3\xb6ln");  // the side whose points rose
  EXPECT_EQ(play.firstLine, "\xc3\x96zil passes to M\xc3\xbcller for 75 yards. Touchdown!");
  EXPECT_EQ(play.score, "D\xc3\xbcsseldorf 14, K\xc3\xb6ln 10");
  EXPECT_EQ(summary.latestPlays,
            std::vector<std::string>{"\xc3\x96zil passes to M\xc3\xbcller for 75 yards. Touchdown!"});
}

TEST(PbpShownText, ShownTextsAreCutByCharacters) {
  std::string text = "a\xc3\xa9\xe6\x9d\xb1z";
  pbp::CutToCharacters(text, 3);
  EXPECT_EQ(text, "a\xc3\xa9\xe6\x9d\xb1");
  pbp::CutToCharacters(text, 1);
  EXPECT_EQ(text, "a");

  // A paragraph of megabytes of other bytes keeps no more than the limit of letters.
  pbp::ParagraphSplitter splitter;
  const std::string junk(1 << 20, '\xe9');
  splitter.Feed("A " + junk + " B", nullptr);
  const pbp::Paragraph paragraph = splitter.Finish();
  EXPECT_EQ(paragraph.text, "A  B");
  const std::string shown = paragraph.letters.Of(paragraph.text);
  EXPECT_LE(shown.size(), 2 * pbp::kShownLetterBytes + 4);
  EXPECT_TRUE(shown.starts_with("A ?") && shown.ends_with("? B"));
}

}  // namespace
