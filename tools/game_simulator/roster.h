// The two teams of a simulated game: a team name and the players that the play-by-play
// names. Names come from fixed pools that hold none of the words the log readers react to.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game_simulator/random.h"

namespace tools {

// One team and the players its plays mention.
struct Team {
  std::string name;
  std::string quarterback;
  std::vector<std::string> backs;
  std::vector<std::string> receivers;
  std::string kicker;
  std::string punter;
  std::string returner;
  std::vector<std::string> defenders;
};

// Home team first, then the visitors; every name distinct.
std::array<Team, 2> MakeTeams(Random& random);

// The pools the names are drawn from.
const std::vector<std::string>& TeamNamePool();
const std::vector<std::string>& PlayerNamePool();

}  // namespace tools
