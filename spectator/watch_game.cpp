// Watching a game: download, redraw, wait while polling the keyboard.
#include "spectator/watch_game.h"

#include <cstdint>
#include <string>

#include "display/leave_keys.h"
#include "display/scoreboard.h"
#include "net/game_session.h"
#include "net/working_files.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace {

constexpr std::int64_t kRefreshMillis = 10000;

// The whole scoreboard as one frame, so that the redraw does not flicker.
void DrawFrame(const std::string& logName) {
  platform::BeginFrame();
  platform::ClearScreen();
  DrawScoreboard(logName);
  platform::EndFrame();
}

}  // namespace

void WatchGame(int gameNumber) {
  GameSession* session = TheSession();
  if (session == nullptr) return;
  const std::string logName = files::PublishedLogName(gameNumber);
  bool refreshDue = true;
  std::int64_t deadline = 0;
  while (session->IsActive()) {
    if (refreshDue) {
      session->DownloadFile(logName);
      DrawFrame(logName);
      refreshDue = false;
      deadline = platform::MonotonicMillis() + kRefreshMillis;
    }
    if (LeaveKeyPressed()) {
      platform::ClearScreen();
      return;
    }
    if (platform::MonotonicMillis() >= deadline) refreshDue = true;
    platform::SleepMillis(kPollMillis);
  }
}
