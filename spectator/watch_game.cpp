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
#include "net/transfer_runner.h"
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

// How long a refresh may wait before the status row says that the server does not answer,
// and how often the loop looks at a refresh under way.
constexpr std::int64_t kQuietMillis = 2000;
constexpr int kRunningPollMillis = 100;
constexpr std::int64_t kMillisPerSecond = 1000;

// One watching: the local copy, what was read from it (with the values that it holds from
// one refresh to the next), the status and the view shown, so that the screen can be drawn
// again at any moment from the last reading. The refresh runs on the runner, beside the loop
// that reads keys and draws; only the runner's job touches the folder and the copy's file
// meanwhile.
class Watching {
 public:
  Watching(platform::RemoteFolder& folder, const std::string& logName, int refreshMillis)
      : folder_(folder), copy_(folder, logName), runner_(folder), refreshMillis_(refreshMillis) {}
  // A refresh under way ends at once, and the folder works again for what comes next.
  ~Watching() {
    runner_.Cancel();
    runner_.Wait();
    folder_.ClearCancel();
  }
  Watching(const Watching&) = delete;
  Watching& operator=(const Watching&) = delete;

  // Starts the refresh that fell due, or takes the outcome of the one that ended.
  void Advance() {
    if (running_ && runner_.Finished()) {
      running_ = false;
      TakeRefresh();
    }
    if (running_ || (refreshed_ && platform::MonotonicMillis() < deadline_)) return;
    running_ = true;
    startedAt_ = platform::MonotonicMillis();
    runner_.Start([this] {
      refresh_ = copy_.Refresh();
      // No connection is held until the next refresh, so that a server that caps its
      // connections serves many more spectators than its cap.
      folder_.Rest();
    });
  }

  // The view shown, from the last reading, for the terminal's size now. Nothing before the
  // first refresh: the joining message stays.
  void Draw() {
    if (!refreshed_) return;
    const Status status = StatusNow();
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
    if (!refreshed_) return;
    const Status status = StatusNow();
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

  // Milliseconds until the refresh or the status's next tick; short while a refresh runs.
  int MillisToWait() const {
    if (running_) return kRunningPollMillis;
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

  // Reads the copy that the refresh brought up to date and draws the view; the next refresh
  // falls due ten seconds after the end of the redraw.
  void TakeRefresh() {
    status_.Note(refresh_, spectator::WallClockMillis());
    sinceOffset_ = SinceOffset(refresh_, !refreshed_);
    // The values held from the refresh before belong to the log they were read from.
    if (identity_.Replaced(copy_.Name(), refresh_)) reading_.state = ScoreboardState{};
    reading_ = ReadScoreboard(copy_.Name(), reading_.state, EarlierPlaysShown(TerminalScreen()));
    status_.NoteGameOver(reading_.gameOver);
    if (catchUpShown_) catchUp_ = spectator::ReadCatchUp(copy_.Name(), sinceOffset_);
    refreshed_ = true;
    Draw();
    // After a full server's refusal, the next try comes a random moment later, so that
    // spectators turned away together do not come back together.
    const bool busy = platform::IsServerBusy(refresh_.result);
    deadline_ = platform::MonotonicMillis() +
                (busy ? SpreadMillis(refreshMillis_, kBusySpreadMillis) : refreshMillis_);
  }

  // The refresh's status, or, while a refresh has waited long, how long.
  Status StatusNow() const {
    const std::int64_t waited = platform::MonotonicMillis() - startedAt_;
    if (running_ && waited >= kQuietMillis) {
      return Status{StatusKind::kNoAnswer, waited / kMillisPerSecond, ""};
    }
    return status_.At(spectator::WallClockMillis());
  }

  platform::RemoteFolder& folder_;
  spectator::LogCopy copy_;
  TransferRunner runner_;
  int refreshMillis_;
  CopyRefresh refresh_;  // written by the runner's job, read once it has finished
  spectator::WatchStatus status_;
  ScoreboardReading reading_;
  spectator::LogIdentity identity_;
  CatchUpReading catchUp_;
  bool catchUpShown_ = false;
  CatchUpScroll scroll_;  // where the view's list stands, as last drawn
  bool refreshed_ = false;
  bool running_ = false;
  std::int64_t startedAt_ = 0;
  std::int64_t sinceOffset_ = 0;
  std::int64_t deadline_ = 0;
  std::string shownStatus_;
};

}  // namespace

void WatchGame(GameSession& session, int gameNumber) {
  Watching watching(session.SpectatorFolder(), files::PublishedLogName(gameNumber),
                    session.Clocks().refreshMillis);
  while (session.IsActive()) {
    watching.Advance();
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
