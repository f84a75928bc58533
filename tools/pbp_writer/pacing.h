// When each paragraph of a game is written: the pause before it, in seconds.
//
// A situation paragraph (one that states "M:SS left") starts a play. A play's time is the
// game-clock time from its situation to the next one divided by the speed factor (at
// least 5 seconds of game time a play, also across the end of a period), or a fixed
// interval. The first paragraph is written at once.
//
// Two ways of writing a play:
// - plain: the pause before a situation is the time of the play before it, and every
//   other paragraph follows after the snap pause (0 by default, so a play and its
//   situation come out together);
// - live, as the football program writes while a player calls the plays: the paragraph
//   right after a situation (its play) comes `call` seconds after it, and the next
//   situation follows when the play's time since the previous situation has passed, at
//   once when the call took longer. The situation is then the newest paragraph of the
//   log for the whole call.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tools {

// How fast a game is played back.
struct Pace {
  double speed = 1.0;
  std::optional<double> interval;
  double snap = 0.0;
  bool live = false;
  double call = 0.0;
};

// The game clock a paragraph states: seconds left and the period's word ("first" ...
// "fourth", "overtime"); nothing when the paragraph states no clock.
struct ClockReading {
  int seconds = 0;
  std::string period;
};
std::optional<ClockReading> ReadGameClock(const std::string& paragraph);

// The pause in seconds before each paragraph.
std::vector<double> PlanPauses(const std::vector<std::string>& paragraphs, const Pace& pace);

}  // namespace tools
