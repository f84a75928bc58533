// Whether a refresh left the spectator's local copy holding another log than before: the
// values that the scoreboard holds from one refresh to the next belong to one log, and
// start afresh when the log is replaced.
//
// Rules:
// - A copy that a refresh only appended to (or left as it was) is the same log.
// - Any other copy is another log when it is shorter than the copy before it, or when its
//   first kLogStartBytes differ from those the copy began with (a game written anew, or
//   another game under the same number).
// - A failed refresh leaves the copy as it was: the same log.
#pragma once

#include <cstdint>
#include <string>

#include "spectator/log_copy.h"

namespace spectator {

// How much of a log's start tells it apart from another: more than its first paragraph,
// which names the teams and the toss.
inline constexpr std::int64_t kLogStartBytes = 256;

class LogIdentity {
 public:
  // Takes in the local copy `fileName` after `refresh`; true when it holds another log than
  // the copy taken in before.
  bool Replaced(const std::string& fileName, const CopyRefresh& refresh);

 private:
  bool known_ = false;
  std::string start_;  // the first bytes of the copy taken in last
};

}  // namespace spectator
