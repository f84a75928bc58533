// Hosting a game: registration, the host screen, the publishing loop and the way out.
#include "host/start_new_game.h"

#include <iostream>
#include <optional>

#include "directory/game_counter.h"
#include "display/banner.h"
#include "display/leave_keys.h"
#include "display/screen_geometry.h"
#include "host/log_publisher.h"
#include "host/log_watcher.h"
#include "net/game_session.h"
#include "net/working_files.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"

namespace {

void ShowHostScreen(int gameNumber) {
  platform::ClearScreen();
  DrawBanner(screen::kMidfieldSpot);
  std::cout << "This is game #" << gameNumber << std::endl;
  std::cout << std::endl;
  std::cout << "Press B to go back to the main menu." << std::endl;
}

// Publishes at once and again whenever the log's size moves, until a leave key.
void PublishUntilLeave(FtpLink& link, int gameNumber) {
  const LogWatcher watcher;
  int lastRecordedSize = 0;
  bool firstPass = true;
  for (;;) {
    if (firstPass || watcher.HasChanged(lastRecordedSize)) {
      lastRecordedSize = watcher.FileSize(files::kPlayLog);
      firstPass = false;
      PublishLog(link, gameNumber);
    }
    if (LeaveKeyPressed()) return;
    platform::SleepMillis(kPollMillis);
  }
}

// Takes the game off the server and removes the host's working files.
void LeaveHosting(FtpLink& link, int gameNumber) {
  std::cout << "Returning to server. Please standby..." << std::endl;
  GameCounter(link).UnregisterGame(gameNumber);
  platform::RemoveLocalFile(files::kCounter);
  platform::RemoveLocalFile(files::kSnapshot);
  platform::RemoveLocalFile(files::kCopyReport);
  platform::ClearScreen();
}

}  // namespace

void StartNewGame() {
  GameSession* session = TheSession();
  if (session == nullptr) return;
  std::cout << "Starting game. Please standby..." << std::endl;
  const std::optional<int> gameNumber = GameCounter(session->Link()).RegisterGame();
  if (!gameNumber) {
    // Nothing was registered: the message stays a moment, then the menu comes back.
    platform::SleepMillis(2000);
    return;
  }
  HostGame(*gameNumber);
}

void HostGame(int gameNumber) {
  GameSession* session = TheSession();
  if (session == nullptr) return;
  ShowHostScreen(gameNumber);
  PublishUntilLeave(session->Link(), gameNumber);
  LeaveHosting(session->Link(), gameNumber);
}
