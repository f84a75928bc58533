// Hosting a game: registration, the host screen, the publishing loop and the way out.
#include "host/start_new_game.h"

#include <iostream>

#include "app/banner.h"
#include "host/leave_keys.h"
#include "host/log_watcher.h"
#include "net/game_session.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"

namespace {

constexpr const char* kPlayLog = "play.log";
constexpr int kPassMillis = 25;
constexpr int kMidfield = 50;

void ShowHostScreen(int gameNumber) {
  platform::ClearScreen();
  DrawBanner(kMidfield);
  std::cout << "This is game #" << gameNumber << std::endl;
  std::cout << std::endl;
  std::cout << "Press B to go back to the main menu." << std::endl;
}

// Publishes at once and again whenever the log's size moves, until a leave key.
void PublishUntilLeave(GameSession& session, int gameNumber) {
  const LogWatcher watcher;
  int lastRecordedSize = 0;
  bool firstPass = true;
  for (;;) {
    if (firstPass || watcher.HasChanged(lastRecordedSize)) {
      lastRecordedSize = watcher.FileSize(kPlayLog);
      firstPass = false;
      session.PublishLog(gameNumber);
    }
    if (LeaveKeyPressed()) return;
    platform::SleepMillis(kPassMillis);
  }
}

// Takes the game off the server and removes the host's working files.
void LeaveHosting(GameSession& session, int gameNumber) {
  std::cout << "Returning to server. Please standby..." << std::endl;
  session.UnregisterGame(gameNumber);
  platform::RemoveLocalFile("games.txt");
  platform::RemoveLocalFile("play_copy.log");
  platform::RemoveLocalFile("dump.txt");
  platform::ClearScreen();
}

}  // namespace

void StartNewGame() {
  GameSession* session = TheSession();
  if (session == nullptr) return;
  std::cout << "Starting game. Please standby..." << std::endl;
  HostGame(session->RegisterGame());
}

void HostGame(int gameNumber) {
  GameSession* session = TheSession();
  if (session == nullptr) return;
  ShowHostScreen(gameNumber);
  PublishUntilLeave(*session, gameNumber);
  LeaveHosting(*session, gameNumber);
}
