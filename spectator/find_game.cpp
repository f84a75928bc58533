// Choosing a game to watch.
#include "spectator/find_game.h"

#include <iostream>
#include <string>

#include "directory/game_counter.h"
#include "net/game_session.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "spectator/game_number_entry.h"
#include "spectator/watch_game.h"

namespace {

constexpr int kNothingToWatchPauseMillis = 2000;

// Reads lines until one holds more than blanks, and takes the game number from it. At
// the end of input the program ends (ReadLine does that).
int ReadGameNumber() {
  std::string line = platform::ReadLine();
  while (IsBlankEntry(line)) line = platform::ReadLine();
  return GameNumberFromEntry(line);
}

}  // namespace

void FindGame() {
  GameSession* session = TheSession();
  if (session == nullptr) return;
  if (GameCounter(session->Link()).CountGames() < 1) {
    platform::SleepMillis(kNothingToWatchPauseMillis);
    platform::ClearScreen();
    return;
  }
  std::cout << "Enter the game # you wish to view: " << std::flush;
  const int gameNumber = ReadGameNumber();
  std::cout << "Joining game #" << gameNumber << " to start..." << std::endl;
  std::cout << std::endl;
  session->SetGameNumber(gameNumber);
  WatchGame(gameNumber);
}
