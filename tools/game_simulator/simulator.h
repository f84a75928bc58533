// A deterministic American-football game: from one seed, a whole game from the opening
// kickoff to the final whistle, written as play-by-play paragraphs the way the football
// program logs them.
//
// Every play is two paragraphs. The situation paragraph before it holds the down, the
// ball position ("at their 35 yard line" in the own half, "at the Bison 35 yard line" in
// the other half), the clock ("9:05 left in the second quarter", "left in overtime") and
// the score ("The score is Hawks 7, Bison 3."), in this order. The play paragraph tells
// what happened and ends with the next down and distance when the drive goes on. The
// last pair is the final whistle and the result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

// One paragraph and what a reader of the log should make of it.
struct GameParagraph {
  enum class Kind { Situation, Play };
  Kind kind = Kind::Situation;
  std::vector<std::string> lines;
  // The situation this paragraph belongs to (a play carries its situation's values).
  int quarter = 1;
  int clockSeconds = 0;
  int homeScore = 0;
  int awayScore = 0;
  // For a play: where the drawn field puts the ball once the play is logged, when the
  // play's wording determines it.
  std::optional<int> drawnSpot;
};

// A whole simulated game.
struct SimulatedGame {
  std::string home;
  std::string away;
  std::vector<GameParagraph> paragraphs;
  int homeScore = 0;
  int awayScore = 0;
  bool overtime = false;
};

SimulatedGame SimulateGame(std::uint64_t seed);

// The paragraph texts (lines joined with CR LF), ready for JoinLog.
std::vector<std::string> ParagraphTexts(const SimulatedGame& game);

}  // namespace tools
