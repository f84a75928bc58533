// Measures how long the list of games takes: 20 games of real length on the server, listed
// five times on a logged-in session (as a spectator's "Find a game" does), and once more on
// a session that has just logged in. Goal: the list shows within 2 seconds.
//
// Usage: bench_list_games HOST PORT USER PASSWORD SERVER_FOLDER
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "directory/game_list.h"
#include "net/game_session.h"

namespace {

constexpr int kGames = 20;
constexpr int kRepeats = 5;

std::string Sample(const std::string& source, int index) {
  const std::string path = source + "/samples/game" + std::to_string(index % 4 + 1) + ".log";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Game N's log: a sample game, cut at a different length for each game.
void PlaceGames(const std::string& folder, const std::string& source) {
  for (int number = 1; number <= kGames; ++number) {
    const std::string game = Sample(source, number);
    const std::string log = game.substr(0, game.size() * (number + 4) / (kGames + 4));
    const std::string path = folder + "/play" + std::to_string(number) + ".log";
    std::ofstream(path, std::ios::binary) << log;
    chmod(path.c_str(), 0644);
  }
}

double Milliseconds(std::chrono::steady_clock::duration elapsed) {
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

// One list; its milliseconds, or a negative value when it failed.
double TimedList(GameSession& session, int& withSituation) {
  std::vector<ListedGame> games;
  const auto start = std::chrono::steady_clock::now();
  const bool listed = ListGames(session.Folder(), games).ok();
  const double elapsed = Milliseconds(std::chrono::steady_clock::now() - start);
  withSituation = static_cast<int>(
      std::count_if(games.begin(), games.end(), [](const ListedGame& g) { return g.situation; }));
  return listed && games.size() == kGames ? elapsed : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: bench_list_games HOST PORT USER PASSWORD SERVER_FOLDER\n");
    return 2;
  }
  const int port = std::atoi(argv[2]);
  PlaceGames(argv[5], GRIDCASTER_SOURCE_DIR);
  GameSession session;
  if (!session.Connect({argv[1], argv[3], argv[4], port})) return 2;
  std::vector<double> times;
  int withSituation = 0;
  for (int run = 0; run < kRepeats; ++run) {
    const double elapsed = TimedList(session, withSituation);
    if (elapsed < 0) return 2;
    times.push_back(elapsed);
  }
  std::sort(times.begin(), times.end());
  const auto loginStart = std::chrono::steady_clock::now();
  GameSession fresh;
  if (!fresh.Connect({argv[1], argv[3], argv[4], port})) return 2;
  int freshSituations = 0;
  const double freshList = TimedList(fresh, freshSituations);
  const double freshTotal = Milliseconds(std::chrono::steady_clock::now() - loginStart);
  std::printf(
      "list of %d games: median %.0f ms, max %.0f ms (goal < 2000 ms); %d with a "
      "situation\n",
      kGames, times[times.size() / 2], times.back(), withSituation);
  std::printf("login and list: %.0f ms (the list %.0f ms)\n", freshTotal, freshList);
  return freshList < 0 ? 2 : 0;
}
