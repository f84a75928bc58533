// One refresh's reading of a game's log: everything the scoreboard shows, from one open
// of the file and one cut of its newest paragraphs.
//
// The newest paragraph is read as the same log would read without blank lines after it.
// When it is a play, the quarter, score and clock come from the previous block and fall
// back on the held values where their keyword is missing; the play text and the ball
// spot come from the last block (the spot also from the previous block's yard line); the
// big play and the down and distance are read from the play text. When it is a situation
// (situation.h), the quarter, score and clock come from it by the same rules, the ball
// stands on its yard line, the down and distance are the ones it states, the play text is
// the newest play before it, or the situation itself when the blocks read hold none, and
// the big play is that newest play's (none for a situation that is its own play text): a
// touchdown's banner stays on screen with the new score until the next play comes. A log
// that cannot be opened gives fixed values whatever was held:
// quarter 1, an empty score, clock "0:00", the waiting text as the play text, the ball at
// midfield, no big play and no down and distance. The texts are cut to the lengths of
// value_limits.h.
//
// Every rule reads the filtered text; the texts the screens show (the score, the play
// text, the team with the ball, the earlier plays) are the same characters with the
// letters the filter dropped (shown_values.h), so a team named "Düsseldorf" in UTF-8
// shows as such.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "pbp/big_play.h"
#include "pbp/block_extractor.h"
#include "pbp/down_and_distance.h"
#include "pbp/scoreboard_state.h"

// The play text shown when the log cannot be opened.
inline constexpr const char* kWaitingText = "Officials timeout. Waiting for game...";

namespace pbp {

// The ball spot shown when the log cannot be opened: midfield.
inline constexpr int kSpotWithoutLog = 50;

}  // namespace pbp

struct ScoreboardReading {
  ScoreboardState state;  // the values to hold until the next refresh
  // The play text as the rules read it: state.playText without the letters the filter
  // dropped. The big play and the down and distance are read from it.
  std::string filteredPlayText;
  int ballSpot = pbp::kSpotWithoutLog;
  std::optional<BigPlay> bigPlay;
  std::optional<DownAndDistance> downAndDistance;
  // The newest paragraph is a situation: the play is still being called.
  bool situation = false;
  // The team with the ball as the newest situation names it (possession.h), as shown;
  // "" when it names none.
  std::string possession;
  // One of the newest paragraphs says "The game is over.".
  bool gameOver = false;
  // The plays before the play text, newest first (earlier_plays.h), as shown, as many as
  // ReadScoreboard was asked for.
  std::vector<std::string> earlierPlays;

  friend bool operator==(const ScoreboardReading&, const ScoreboardReading&) = default;
};

// What the scoreboard shows while there is no log to read, whatever it held.
ScoreboardReading ReadingWithoutLog();

// Reads the named log: opens it once, cuts its blocks and, when `earlierPlays` is more than
// 0, reads up to that many of the plays before the play text from its end (no more of the
// end than they take, and at most kEarlierPlaysBytes). `held` is what the scoreboard shows
// now.
ScoreboardReading ReadScoreboard(const std::string& fileName, const ScoreboardState& held,
                                 std::size_t earlierPlays = 0);

namespace pbp {

// The reading of blocks already cut, as ReadScoreboard reads the blocks of its log.
ScoreboardReading ReadScoreboardBlocks(const LogBlocks& blocks, const ScoreboardState& held);

}  // namespace pbp
