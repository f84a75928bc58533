// Hosting a game: registration, the host screen, the publishing loop and the way out.
#include "host/start_new_game.h"

#include "directory/game_counter.h"
#include "host/host_view.h"
#include "host/leave_hosting.h"
#include "host/publishing_loop.h"
#include "net/game_session.h"
#include "platform/clock.h"
#include "platform/terminal_session.h"

namespace {

constexpr const char* kStarting = "Starting game. Please standby...";
// A session that reads the games over the web alone has no account to publish with.
constexpr const char* kNeedsAccount =
    "Hosting needs the FTP account (server, user name, password in ServerInfo.dat).";
// How long the message that the server could not be reached (or that this session cannot
// host) stays before the menu returns.
constexpr int kUnreachablePauseMillis = 2000;

// Closing the terminal while hosting does not end the program at once: the loop takes the
// game off the server first. Turning deferral off ends a program whose terminal has gone.
class HangUpDeferral {
 public:
  HangUpDeferral() { platform::DeferHangUp(true); }
  ~HangUpDeferral() { platform::DeferHangUp(false); }
  HangUpDeferral(const HangUpDeferral&) = delete;
  HangUpDeferral& operator=(const HangUpDeferral&) = delete;
};

void Host(GameSession& session, int gameNumber, HostView& view) {
  platform::RemoteFolder& folder = session.Folder();
  view.ShowGame(gameNumber);
  if (PublishUntilLeave(folder, gameNumber, view, session.Clocks().uploadRetryMillis) ==
      HostingEnd::kHangUp) {
    LeaveAfterHangUp(folder, gameNumber);
  }
  LeaveHosting(folder, gameNumber, view);
}

}  // namespace

void StartNewGame(GameSession& session) {
  HangUpDeferral deferral;
  HostView view;
  if (!session.CanHost()) {
    view.Say(kNeedsAccount);
    platform::SleepMillis(kUnreachablePauseMillis);
    return;
  }
  view.Say(kStarting);
  const std::optional<int> gameNumber = GameCounter(session.Folder(), view.Sink()).RegisterGame();
  if (!gameNumber) {
    // Nothing was registered: the message stays a moment, then the menu comes back.
    platform::SleepMillis(kUnreachablePauseMillis);
    return;
  }
  Host(session, *gameNumber, view);
}
