// Going on with a log that already holds the start of the game.
#pragma once

#include <string>
#include <vector>

namespace tools {

// Where writing resumes: the first chunk still to write, and the rest of a chunk that
// the file holds only in part (written first, so the paragraph is completed).
struct Continuation {
  bool matches = false;  // the file is a byte-for-byte start of the game's log
  std::size_t nextChunk = 0;
  std::string partialRest;
};

// `existing` is what play.log holds now; `chunks` are the game's chunks (LogChunk).
Continuation PlanContinuation(const std::string& existing, const std::vector<std::string>& chunks);

}  // namespace tools
