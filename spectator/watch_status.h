// What the scoreboard's status row says of the watched game, from the refreshes so far:
// how long ago its log last changed on the server, that the game ended, that its host has
// not published yet, or that the server could not be reached and why.
//
// Rules:
// - The age counts from the log's modification time on the server, against this
//   computer's clock; a server whose clock is ahead gives an age below zero, shown as 0.
//   Where the server tells no time, the age counts from the refresh that first saw the
//   log's present size.
// - "final" once the log read says the game is over, while the log is there or gone.
// - "game ended" once the server says the log is gone after it had been there in this
//   watching; "waiting for the host" while it has not been there yet.
// - Any other failure: "server unreachable" with its reason ("timed out", "connection
//   lost", "refused"); the scoreboard keeps showing the last copy.
#pragma once

#include <cstdint>
#include <string>

#include "display/status_row.h"
#include "spectator/log_copy.h"

namespace spectator {

// Seconds since 1970 (UTC) by this computer's clock, in milliseconds.
std::int64_t WallClockMillis();

class WatchStatus {
 public:
  // Takes in how a refresh went, at `nowMillis` (WallClockMillis).
  void Note(const CopyRefresh& refresh, std::int64_t nowMillis);

  // Takes in whether the copy read says the game is over: then "final" stands in place of
  // the log's age and of "game ended".
  void NoteGameOver(bool over) { gameOver_ = over; }

  // The status to show at `nowMillis`.
  Status At(std::int64_t nowMillis) const;

  // Milliseconds from `nowMillis` until the status's text changes by itself (the age
  // ticks); -1 when it does not change until the next refresh.
  std::int64_t MillisUntilChange(std::int64_t nowMillis) const;

 private:
  StatusKind kind_ = StatusKind::kNone;
  std::string reason_;
  bool logSeen_ = false;
  bool gameOver_ = false;
  std::int64_t changedSeconds_ = 0;  // when the log last changed, seconds since 1970
  FileStamp lastStamp_;
};

}  // namespace spectator
