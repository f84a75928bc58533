// One refresh's reading: the log opened and cut once, every reader on the same blocks.
#include "pbp/scoreboard_reading.h"

#include "pbp/log_reader.h"
#include "pbp/situation.h"
#include "pbp/text_search.h"
#include "pbp/value_limits.h"

namespace {

// The readers in the order score, quarter, clock, play text, each given its held value,
// then the ball spot, the big play and the down and distance.
ScoreboardReading ReadPlay(const LogBlocks& blocks, const ScoreboardState& held) {
  const LogReader reader;
  ScoreboardReading reading;
  reading.state.score = reader.ReadScore(blocks, held.score);
  reading.state.quarter = reader.ReadQuarter(blocks, held.quarter);
  reading.state.clock = reader.ReadClock(blocks, held.clock);
  reading.state.playText = reader.ReadPlayText(blocks);
  reading.ballSpot = reader.ReadBallSpot(blocks);
  reading.bigPlay = FindBigPlay(reading.state.playText);
  reading.downAndDistance = ReadDownAndDistance(reading.state.playText);
  return reading;
}

// The newest play before the situation in the last block, as it read when it was the
// newest paragraph; the situation itself when the blocks hold no play.
std::string NewestPlay(const LogBlocks& blocks) {
  for (const std::string* block : {&blocks.previous, &blocks.earlier}) {
    if (pbp::IsPlay(*block)) return pbp::WithTrailingLineFeedsAtMost(*block, 1);
    if (!pbp::IsSituation(*block)) break;
  }
  return blocks.last;
}

// The situation read as the block before a play, with the newest play as the play text.
ScoreboardReading ReadSituation(const LogBlocks& blocks, const ScoreboardState& held) {
  const LogReader reader;
  LogBlocks beforePlay{NewestPlay(blocks), pbp::AsClosedParagraph(blocks.last)};
  const std::string& situation = beforePlay.previous;
  ScoreboardReading reading;
  reading.state.score = reader.ReadScore(beforePlay, held.score);
  reading.state.quarter = reader.ReadQuarter(beforePlay, held.quarter);
  reading.state.clock = reader.ReadClock(beforePlay, held.clock);
  reading.state.playText = reader.ReadPlayText(beforePlay);
  // No play after it yet: the yard line moved by no yards.
  beforePlay.last.clear();
  reading.ballSpot = reader.ReadBallSpot(beforePlay);
  reading.downAndDistance = pbp::ReadSituationDownAndDistance(situation);
  reading.situation = true;
  return reading;
}

// What the scoreboard shows while there is no log to read, whatever it held.
ScoreboardReading ReadingWithoutLog() {
  ScoreboardReading reading;
  reading.state = {
      .quarter = kOpeningQuarter, .score = "", .clock = kOpeningClock, .playText = kWaitingText};
  reading.ballSpot = pbp::kSpotWithoutLog;
  return reading;
}

// The reading of blocks whose last one ends in one line feed at most.
ScoreboardReading ReadNewest(const LogBlocks& blocks, const ScoreboardState& held) {
  return pbp::IsSituation(blocks.last) ? ReadSituation(blocks, held) : ReadPlay(blocks, held);
}

bool EndsInBlankLines(const std::string& text) { return text.ends_with("\n\n"); }

}  // namespace

ScoreboardReading ReadScoreboard(const std::string& fileName, const ScoreboardState& held) {
  const std::optional<LogBlocks> blocks = pbp::ReadLogBlocks(fileName);
  return blocks ? pbp::ReadScoreboardBlocks(*blocks, held) : ReadingWithoutLog();
}

namespace pbp {

ScoreboardReading ReadScoreboardBlocks(const LogBlocks& blocks, const ScoreboardState& held) {
  // Blank lines after the newest paragraph change nothing.
  ScoreboardReading reading;
  if (EndsInBlankLines(blocks.last)) {
    LogBlocks trimmed = blocks;
    trimmed.last = WithTrailingLineFeedsAtMost(std::move(trimmed.last), 1);
    reading = ReadNewest(trimmed, held);
  } else {
    reading = ReadNewest(blocks, held);
  }
  CutTo(reading.state.score, kScoreLimit);
  CutTo(reading.state.playText, kPlayTextLimit);
  return reading;
}

}  // namespace pbp
