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
#include "net/working_files.h"
#include "pbp/scoreboard_reading.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "spectator/catch_up_reading.h"
#include "spectator/log_copy.h"
#include "spectator/log_identity.h"
#include "spectator/watch_keys.h"
#include "spectator/watch_status.h"

namespace {

using spectator::CopyRefresh;
using spectator::WatchKey;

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

// One watching: the local copy, what was read from it (with the values that it holds from
// one refresh to the next), the status and the view shown, so that the screen can be
// drawn again at any moment from the last reading.
class Watching {
 public:
  Watching(platform::RemoteFolder& folder, const std::string& logName, int refreshMillis)
      : copy_(folder, logName), refreshMillis_(refreshMillis) {}

  bool RefreshDue() const { return !refreshed_ || platform::MonotonicMillis() >= deadline_; }

  // Brings the copy up to date, reads it and draws the view; the next refresh falls due
  // ten seconds after the end of the redraw.
  void Refresh() {
    const CopyRefresh refresh = copy_.Refresh();
    status_.Note(refresh, spectator::WallClockMillis());
    sinceOffset_ = SinceOffset(refresh, !refreshed_);
    // The values held from the refresh before belong to the log they were read from.
    if (identity_.Replaced(copy_.Name(), refresh)) reading_.state = ScoreboardState{};
    reading_ = ReadScoreboard(copy_.Name(), reading_.state, EarlierPlaysShown(TerminalScreen()));
    status_.NoteGameOver(reading_.gameOver);
    if (catchUpShown_) catchUp_ = spectator::ReadCatchUp(copy_.Name(), sinceOffset_);
    Draw();
    refreshed_ = true;
    deadline_ = platform::MonotonicMillis() + refreshMillis_;
  }

  // The view shown, from the last reading, for the terminal's size now.
  void Draw() {
    const Status status = status_.At(spectator::WallClockMillis());
    const ScreenSize size = TerminalScreen();
    platform::BeginFrame();
    if (catchUpShown_) {
      scroll_ = DrawCatchUpScreen(size, reading_.state, catchUp_, status, scroll_.scroll);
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
      DrawStatusRow(TerminalScreen(), status, reading_.possession);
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
        scroll_ = {};  // the view opens at its end
        Draw();
        break;
      case WatchKey::kScrollUp:
        return Scroll(ScrollKey::kUp);
      case WatchKey::kScrollDown:
        return Scroll(ScrollKey::kDown);
      case WatchKey::kPageUp:
        return Scroll(ScrollKey::kPageUp);
      case WatchKey::kPageDown:
        return Scroll(ScrollKey::kPageDown);
      case WatchKey::kScrollHome:
        return Scroll(ScrollKey::kHome);
      case WatchKey::kScrollEnd:
        return Scroll(ScrollKey::kEnd);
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
  // Scrolls the catch-up view's scores and turnovers and draws it again when they moved.
  bool Scroll(ScrollKey key) {
    const int scroll = ScrolledBy(key, scroll_);
    if (scroll == scroll_.scroll) return true;
    scroll_.scroll = scroll;
    Draw();
    return true;
  }

  spectator::LogCopy copy_;
  int refreshMillis_;
  spectator::WatchStatus status_;
  ScoreboardReading reading_;
  spectator::LogIdentity identity_;
  CatchUpReading catchUp_;
  bool catchUpShown_ = false;
  CatchUpScroll scroll_;  // where the view's list stands, as last drawn
  bool refreshed_ = false;
  std::int64_t sinceOffset_ = 0;
  std::int64_t deadline_ = 0;
  std::string shownStatus_;
};

}  // namespace

void WatchGame(GameSession& session, int gameNumber) {
  Watching watching(session.SpectatorFolder(), files::PublishedLogName(gameNumber),
                    session.Clocks().refreshMillis);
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
