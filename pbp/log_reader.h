// The play-by-play readers: what the scoreboard shows, read from a game's log.
//
// A log is paragraphs separated by one blank line, the newest last. Every reader opens
// the file by name, cuts out the last two paragraphs (the last block and the previous
// block, block_extractor.h) and searches one of them with exact, case-sensitive substring
// searches for the first occurrence. Readers never fail: a log that cannot be opened gives
// the reader's fixed default, a missing keyword gives back the value passed in. Nothing is
// cached between calls; every call reads the file as it is now.
#pragma once

#include <string>

class LogReader {
 public:
  // The last block cut before its first "That"; the waiting text when the log is missing.
  std::string ReadPlayText(std::string fileName) const;
  // 1 to 4, 5 for overtime, from the words after the first "left" of the previous block.
  int ReadQuarter(std::string fileName, int quarter) const;
  // The game clock written before the first "left" of the previous block.
  std::string ReadClock(std::string fileName, std::string clock) const;
  // The rest of the previous block after "score" and four more characters.
  std::string ReadScore(std::string fileName, std::string score) const;
  // The ball spot: the previous block's yard line moved by the last block's play.
  int ReadBallSpot(std::string fileName) const;
};

// The play text shown when the log cannot be opened.
inline constexpr const char* kWaitingText = "Officials timeout. Waiting for game...";
