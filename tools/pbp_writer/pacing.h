// When each paragraph of a game is written: the pause before it, in seconds.
//
// A situation paragraph (one that states "M:SS left") starts a play. The pause before it
// is the game-clock time since the previous situation divided by the speed factor (at
// least 5 seconds of game time a play, also across the end of a period), or a fixed
// interval. Any other paragraph follows its situation after the snap pause. The first
// paragraph is written at once.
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
