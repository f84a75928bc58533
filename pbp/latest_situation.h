// The latest situation in the end of a log, for the list of games: the score, quarter and
// clock that a spectator joining now would see once the next play is called.
//
// The bytes are the end of a published log, from any byte on (a ranged download of its
// last few KiB), or the whole log. Unless they begin at the log's first byte, the first
// paragraph in them is only the end of one and is not read, and a blank line at their
// very start does not split (more line feeds might stand before it). Of the paragraphs
// read whole, the newest situation (situation.h) is read by the scoreboard's rules, as
// if it were the newest paragraph of the log and nothing had been shown before. The game is
// final when a paragraph after it says the game is over.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pbp {

struct GameSituation {
  std::string score;  // at most kScoreLimit characters
  int quarter = 1;    // 1 to 4, 5 for overtime
  std::string clock;
  bool final = false;  // a paragraph after it says "The game is over."

  friend bool operator==(const GameSituation&, const GameSituation&) = default;
};

// `tailOffset` is where the first byte of `tail` stands in the log: 0 when `tail` holds
// the log from its first byte. Nothing when no whole situation paragraph is in `tail`.
std::optional<GameSituation> LatestSituation(std::string_view tail, std::uint64_t tailOffset);

}  // namespace pbp
