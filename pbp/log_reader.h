// The play-by-play readers: what the scoreboard shows, read from the newest paragraphs of
// a game's log.
//
// A log is paragraphs separated by one blank line, the newest last. The log is opened and
// cut into its newest paragraphs once (the last block, the previous block and the one
// before, block_extractor.h); every reader then searches one block with exact,
// case-sensitive substring searches for the first occurrence. Readers never fail: a
// missing keyword gives back the value passed in. A log that cannot be opened has no
// blocks at all; what the scoreboard shows then is decided by ReadScoreboard
// (scoreboard_reading.h). Nothing is kept between calls.
#pragma once

#include <string>

#include "pbp/block_extractor.h"

class LogReader {
 public:
  // The last block cut before its first "That".
  std::string ReadPlayText(const LogBlocks& blocks) const;
  // 1 to 4, 5 for overtime, from the words after the first "left" of the previous block.
  int ReadQuarter(const LogBlocks& blocks, int quarter) const;
  // The game clock written before the first "left" of the previous block.
  std::string ReadClock(const LogBlocks& blocks, const std::string& clock) const;
  // The rest of the previous block after "score" and four more characters, at most
  // kScoreLimit of them (value_limits.h).
  std::string ReadScore(const LogBlocks& blocks, const std::string& score) const;
  // The ball spot: the previous block's yard line moved by the last block's play.
  int ReadBallSpot(const LogBlocks& blocks) const;
};
