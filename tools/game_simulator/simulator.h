// A deterministic American-football game: from one seed, a whole game from the opening
// kickoff to the final whistle, written as play-by-play paragraphs the way the football
// program logs them.
//
// Every play is two paragraphs. The situation paragraph before it holds the down, the
// ball position ("at their 35 yard line" in the own half, "at the Bison 35 yard line" in
// the other half), the clock ("9:05 left in the second quarter", "left in overtime") and
// the score ("The score is Hawks 7, Bison 3."), in this order. The play paragraph tells
// what happened and ends with the next down and distance when the drive goes on. The
// last pair is the final whistle and the result. Beside the paragraphs the game keeps its
// own record of every score and turnover.
#pragma once

#include <cstddef>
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
  // For a play that ends with the next down and distance: that down (1 to 4) and the
  // yards to go, or goal to go; 0 for a play without that line.
  int nextDown = 0;
  int nextToGo = 0;
  bool nextGoalToGo = false;
};

// A score or a turnover, as the game itself records it.
struct GameEvent {
  enum class Kind { Touchdown, FieldGoal, Safety, Interception, FumbleLost };
  Kind kind = Kind::Touchdown;
  std::size_t play = 0;  // the index of the play's paragraph
  std::string team;      // the team that scored, or that gained the ball
  // After the play: the quarter and clock of the situation that follows it, and the score
  // of the situation that follows it (for a touchdown, the one that follows its try).
  int quarter = 1;
  int clockSeconds = 0;
  int homeScore = 0;
  int awayScore = 0;
};

// A whole simulated game.
struct SimulatedGame {
  std::string home;
  std::string away;
  std::vector<GameParagraph> paragraphs;
  std::vector<GameEvent> events;  // every score and turnover, in the order played
  int homeScore = 0;
  int awayScore = 0;
  bool overtime = false;
};

SimulatedGame SimulateGame(std::uint64_t seed);

// The paragraph texts (lines joined with CR LF), ready for JoinLog.
std::vector<std::string> ParagraphTexts(const SimulatedGame& game);

// The game's scoring summary, a line for each event: "Q2  1:29  TD Hawks  " and the
// first line of the play, then two blanks and the score after it ("Hawks 20, Pioneers
// 5"). The kinds are "TD", "FG", "Safety", "Interception" and "Fumble"; "OT" stands for
// the quarter in overtime; the clock takes five columns, right-aligned.
std::vector<std::string> ScoringSummary(const SimulatedGame& game);

}  // namespace tools
