// Watching a game: refresh the local copy and redraw, then wait for a key, a change of the
// terminal, the status's next tick or the next refresh, whichever comes first.
#include "spectator/watch_game.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "display/catch_up_view.h"
#include "display/scoreboard.h"
#include "display/screen_size.h"
#include "display/status_row.h"
#include "net/game_session.h"
#include "net/retry_spread.h"
#include "net/working_files.h"
#include "pbp/scoreboard_reading.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "spectator/catch_up_reading.h"
#include "spectator/log_copy.h"
#include "spectator/watch_keys.h"
#include "spectator/watch_status.h"

namespace {

using spectator::CopyRefresh;
using spectator::WatchKey;

constexpr int kRefreshMillis = 10000;
constexpr int kBusySpreadMillis = 2000;

ScreenSize TerminalScreen() {
  const platform::TerminalSize size = platform::GetTerminalSize();
  return ScreenSize{size.columns, size.rows};
}

// Where the plays since the previous refresh begin in the copy: its size before this
// refresh, when the new copy is at least as long; otherwise (the first refresh, a log that
// shrank or was replaced by a shorter one) its end, so that only the last plays are shown.
std::int64_t SinceOffset(const CopyRefresh& refresh, bool first) {
  const std::int64_t after = std::max<std::int64_t>(refresh.sizeAfter, 0);
  if (first || refresh.sizeBefore == spectator::kUnknownValue || after < refresh.sizeBefore) {
    return after;
  }
  return refresh.sizeBefore;
}

// One watching: the local copy, what was read from it, the status and the view shown, so
// that the screen can be drawn again at any moment from the last reading.
class Watching {
 public:
  Watching(platform::RemoteFolder& folder, const std::string& logName)
      : folder_(folder), copy_(folder, logName) {}

  bool RefreshDue() const { return !refreshed_ || platform::MonotonicMillis() >= deadline_; }

  // Brings the copy up to date, reads it and draws the view; the next refresh falls due
  // ten seconds after the end of the redraw.
  void Refresh() {
    const CopyRefresh refresh = copy_.Refresh();
    // No connection is held until the next refresh, so that a server that caps its
    // connections serves many more spectators than its cap.
    folder_.Rest();
    status_.Note(refresh, spectator::WallClockMillis());
    sinceOffset_ = SinceOffset(refresh, !refreshed_);
    ScoreboardState& state = TheScoreboardState();
    reading_ = ReadScoreboard(copy_.Name(), state);
    state = reading_.state;
    if (catchUpShown_) catchUp_ = spectator::ReadCatchUp(copy_.Name(), sinceOffset_);
    Draw();
    refreshed_ = true;
    // After a full server's refusal, the next try comes a random moment later, so that
    // spectators turned away together do not come back together.
    const bool busy = platform::IsServerBusy(refresh.result);
    deadline_ = platform::MonotonicMillis() +
                (busy ? SpreadMillis(kRefreshMillis, kBusySpreadMillis) : kRefreshMillis);
  }

  // The view shown, from the last reading, for the terminal's size now.
  void Draw() {
    const Status status = status_.At(spectator::WallClockMillis());
    const ScreenSize size = TerminalScreen();
    platform::BeginFrame();
    if (catchUpShown_) {
      DrawCatchUpScreen(size, reading_.state, catchUp_, status);
    } else {
      DrawScoreboardScreen(reading_, size, status);
    }
    platform::EndFrame();
    shownStatus_ = StatusText(status);
  }

  // The status's row again when its text changed (its age ticked).
  void DrawStatusIfChanged() {
    const Status status = status_.At(spectator::WallClockMillis());
    if (StatusText(status) == shownStatus_) return;
    platform::BeginFrame();
    if (catchUpShown_) {
      DrawCatchUpStatusRow(TerminalScreen(), reading_.state, status);
    } else {
      DrawStatusRow(TerminalScreen(), status);
    }
    platform::EndFrame();
    shownStatus_ = StatusText(status);
  }

  // Milliseconds until the refresh or the status's next tick.
  int MillisToWait() const {
    std::int64_t wait = std::max<std::int64_t>(0, deadline_ - platform::MonotonicMillis());
    const std::int64_t tick = status_.MillisUntilChange(spectator::WallClockMillis());
    if (tick >= 0) wait = std::min(wait, tick);
    return static_cast<int>(wait);
  }

  // Answers one key; false when it leaves the game.
  bool TakeKey() {
    switch (spectator::ReadWatchKey(catchUpShown_)) {
      case WatchKey::kLeave:
        return false;
      case WatchKey::kOpenCatchUp:
        catchUp_ = spectator::ReadCatchUp(copy_.Name(), sinceOffset_);
        catchUpShown_ = true;
        Draw();
        break;
      case WatchKey::kBackToScoreboard:
        catchUpShown_ = false;
        Draw();
        break;
      case WatchKey::kNone:
        break;
    }
    return true;
  }

 private:
  platform::RemoteFolder& folder_;
  spectator::LogCopy copy_;
  spectator::WatchStatus status_;
  ScoreboardReading reading_;
  CatchUpReading catchUp_;
  bool catchUpShown_ = false;
  bool refreshed_ = false;
  std::int64_t sinceOffset_ = 0;
  std::int64_t deadline_ = 0;
  std::string shownStatus_;
};

}  // namespace

void WatchGame(GameSession& session, int gameNumber) {
  Watching watching(session.Folder(), files::PublishedLogName(gameNumber));
  while (session.IsActive()) {
    if (watching.RefreshDue()) watching.Refresh();
    switch (platform::WaitForKey(watching.MillisToWait())) {
      case platform::WaitResult::kScreenChanged:
        platform::TakeScreenChange();
        watching.Draw();
        break;
      case platform::WaitResult::kKey:
        if (!watching.TakeKey()) {
          platform::ClearScreen();
          return;
        }
        break;
      case platform::WaitResult::kTimeout:
        watching.DrawStatusIfChanged();
        break;
    }
  }
}
