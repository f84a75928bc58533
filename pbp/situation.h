// Situation paragraphs: what the football program writes before each play is called.
//
// A situation states the down, the ball's yard line, the game clock and the score ("Hawks
// ball. Third and 7 at the Pioneers 41 yard line." / "9:00 left in the third quarter." /
// "The score is Hawks 20, Pioneers 5."); the play paragraph follows once the ball is
// snapped. A paragraph is a situation when it holds a game clock (one or more digits, a
// colon, two digits, a blank, then "left") and "score". Every other paragraph with a
// printable character in it is a play.
//
// While a situation is the newest paragraph, the scoreboard shows it: its quarter, clock
// and score (read by the readers' rules, as when it stands before a play), its yard line
// with no play applied, the down and distance it states, and the big play of the newest
// play before it (scoreboard_reading.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pbp/down_and_distance.h"

namespace pbp {

bool IsSituation(std::string_view paragraph);

// A block with a printable character that is not a situation.
bool IsPlay(std::string_view paragraph);

// The down and distance that a situation states: its first "<Down> and goal" (distance
// kGoalToGo) or "<Down> and <digits>" (the distance as the play's own line gives it:
// a blank and the digit for one digit, else the last two digits); nothing without one.
std::optional<DownAndDistance> ReadSituationDownAndDistance(std::string_view situation);

// A paragraph as it reads when it stands before a play: its line feeds at the end
// replaced by the two of the blank line that closes it.
std::string AsClosedParagraph(const std::string& paragraph);

}  // namespace pbp
