// The game engine behind SimulateGame: the state of a game in progress, the play calls
// of both teams, the outcomes of plays and the game clock.
//
// Positions count yards from the goal line of the team with the ball (1 to 99); that
// team always attacks towards 100.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game_simulator/random.h"
#include "game_simulator/roster.h"
#include "game_simulator/simulator.h"

namespace tools {

// Plays one game and records it paragraph by paragraph.
class GameEngine {
 public:
  explicit GameEngine(std::uint64_t seed);
  SimulatedGame Run();

 private:
  enum class Phase { Kickoff, FreeKick, Conversion, Scrimmage, Over };

  // The outcome of one play as far as the log and the clock are concerned.
  struct Play {
    std::vector<std::string> lines;
    int duration = 0;         // game-clock seconds the play itself takes
    bool stopsClock = true;   // the clock stands once the play is over
    bool untimed = false;     // a conversion try
    bool firstDown = false;   // the drive goes on with a new set of downs
    bool kneel = false;       // the offense lets the clock run out: nobody calls a timeout
    std::optional<int> spot;  // the drawn spot the play's wording leads to
  };

  // Flow of the game (game_engine.cpp).
  void EmitSituation();
  void EmitPlay(const Play& play);
  void EmitFinal();
  Play RunPlay();
  void RunClock(Play& play);
  int Runoff(int after);
  bool CallTimeout(Play& play, int after);
  void EndPeriod(Play& play);
  void StartKickoff(int kicker, int position);

  // Plays from scrimmage (scrimmage_plays.cpp).
  Play Scrimmage();
  Play FourthDown();
  Play RunningPlay();
  Play PassingPlay();
  Play CompletedPass(const std::string& passer, const std::string& target);
  Play Interception(const std::string& passer, const std::string& target);
  Play Sack(const std::string& passer);
  Play Penalty();
  Play Kneel();
  Play Spike();
  void Gain(Play& play, int yards);
  void Fumble(Play& play, const std::string& carrier, int yards);
  void Touchdown(Play& play);
  void Safety(Play& play, const std::string& sentence);

  // The record of scores and turnovers (game_engine.cpp).
  void Record(GameEvent::Kind kind, const std::string& team);
  void CompleteRecords();

  // Kicks and conversions (kicking_plays.cpp).
  Play Kickoff();
  Play FreeKick();
  Play Punt();
  Play FieldGoal();
  Play Conversion();
  Play OnsideKick(const std::string& kicker);

  // Helpers.
  void ChangePossession(int position);
  void NewDowns();
  int Defense() const { return 1 - offense_; }
  int Lead() const { return score_[offense_] - score_[Defense()]; }
  bool Hurry() const;
  bool Milking() const;
  const Team& Off() const { return teams_[offense_]; }
  const Team& Def() const { return teams_[Defense()]; }
  const std::string& Pick(const std::vector<std::string>& names);
  std::string SpotTextHere() const;

  Random random_;
  std::array<Team, 2> teams_;
  std::array<int, 2> score_{0, 0};
  std::array<int, 2> timeouts_{3, 3};
  int quarter_ = 1;
  int clock_ = 900;
  int offense_ = 0;
  int position_ = 35;
  int down_ = 1;
  int toGo_ = 10;
  bool goalToGo_ = false;
  bool clockRunning_ = false;
  bool twoPointTry_ = false;
  bool overtime_ = false;
  int secondHalfKicker_ = 0;
  Phase phase_ = Phase::Kickoff;
  std::string tossLine_;
  GameParagraph situation_;
  std::vector<GameParagraph> paragraphs_;
  std::vector<GameEvent> events_;
  // Events still waiting for the situation after them: by index into events_, with
  // whether the clock after them is known yet.
  struct OpenEvent {
    std::size_t index;
    bool clockKnown;
  };
  std::vector<OpenEvent> openEvents_;
};

}  // namespace tools
