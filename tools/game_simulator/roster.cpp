// Drawing two teams and their players from the name pools.
#include "game_simulator/roster.h"

#include <algorithm>

namespace tools {

// Draws two teams from fixed name pools, using the caller's random sequence. Each pool is copied
// and shuffled once, and names are then dealt from the front, so no name is dealt twice. The team
// pool is shuffled before the player pool and the home side is filled before the visitors, so
// changing the order of these steps changes the teams a seed gives.
const std::vector<std::string>& TeamNamePool() {
  static const std::vector<std::string> pool = {"Hawks",     "Bison",   "Comets",    "Mariners",
                                                "Wolves",    "Rangers", "Pioneers",  "Falcons",
                                                "Grizzlies", "Knights", "Stallions", "Tritons"};
  return pool;
}

const std::vector<std::string>& PlayerNamePool() {
  static const std::vector<std::string> pool = {
      "Adams",  "Baker",  "Brooks", "Carter", "Diaz",   "Ellis", "Foster", "Grant",
      "Hayes",  "Irwin",  "Jensen", "Keller", "Lopez",  "Moss",  "Nolan",  "Ortiz",
      "Price",  "Quinn",  "Reyes",  "Shaw",   "Turner", "Vance", "Walsh",  "Young",
      "Bishop", "Cole",   "Dunn",   "Fisher", "Hale",   "Lamb",  "Marsh",  "Novak",
      "Owens",  "Pierce", "Rowe",   "Stone",  "Tate",   "Webb",  "York",   "Zane"};
  return pool;
}

namespace {

// Takes names from a shuffled copy of a pool, each at most once.
class NameDraw {
 public:
  NameDraw(const std::vector<std::string>& pool, Random& random) : names_(pool) {
    // Walks down from the last slot, swapping each with a random slot at or below it; the loop
    // stops at 2 because a single remaining name has nowhere to go.
    for (std::size_t i = names_.size(); i > 1; --i) {
      std::swap(names_[i - 1], names_[static_cast<std::size_t>(random.Below(static_cast<int>(i)))]);
    }
  }
  // Taking more names than the pool holds makes at() throw std::out_of_range.
  std::string Take() { return names_.at(next_++); }
  std::vector<std::string> Take(int count) {
    std::vector<std::string> taken;
    for (int i = 0; i < count; ++i) taken.push_back(Take());
    return taken;
  }

 private:
  std::vector<std::string> names_;
  std::size_t next_ = 0;
};

Team MakeTeam(const std::string& name, NameDraw& players) {
  Team team;
  team.name = name;
  team.quarterback = players.Take();
  team.backs = players.Take(2);
  team.receivers = players.Take(3);
  team.kicker = players.Take();
  team.punter = players.Take();
  team.returner = players.Take();
  team.defenders = players.Take(4);
  return team;
}

}  // namespace

std::array<Team, 2> MakeTeams(Random& random) {
  NameDraw teamNames(TeamNamePool(), random);
  NameDraw players(PlayerNamePool(), random);
  const std::string home = teamNames.Take();
  const std::string away = teamNames.Take();
  // Each team takes 13 players, so both use 26 of the 40 names; the braced list is evaluated left
  // to right.
  return {MakeTeam(home, players), MakeTeam(away, players)};
}

}  // namespace tools
