// One refresh's reading: the log opened and cut once, every reader on the same blocks.
#include "pbp/scoreboard_reading.h"

#include "pbp/block_extractor.h"
#include "pbp/log_reader.h"

namespace {

// The readers in the order score, quarter, clock, play text, each given its held value,
// then the ball spot.
ScoreboardReading ReadBlocks(const LogBlocks& blocks, const ScoreboardState& held) {
  const LogReader reader;
  ScoreboardReading reading;
  reading.state.score = reader.ReadScore(blocks, held.score);
  reading.state.quarter = reader.ReadQuarter(blocks, held.quarter);
  reading.state.clock = reader.ReadClock(blocks, held.clock);
  reading.state.playText = reader.ReadPlayText(blocks);
  reading.ballSpot = reader.ReadBallSpot(blocks);
  return reading;
}

// What the scoreboard shows while there is no log to read, whatever it held.
ScoreboardReading ReadingWithoutLog() {
  ScoreboardReading reading;
  reading.state = {.quarter = kOpeningQuarter, .score = "", .clock = kOpeningClock,
                   .playText = kWaitingText};
  reading.ballSpot = pbp::kSpotWithoutLog;
  return reading;
}

}  // namespace

ScoreboardReading ReadScoreboard(const std::string& fileName, const ScoreboardState& held) {
  const std::optional<LogBlocks> blocks = pbp::ReadLogBlocks(fileName);
  ScoreboardReading reading = blocks ? ReadBlocks(*blocks, held) : ReadingWithoutLog();
  reading.bigPlay = FindBigPlay(reading.state.playText);
  reading.downAndDistance = ReadDownAndDistance(reading.state.playText);
  return reading;
}
