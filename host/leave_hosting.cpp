// Taking the hosted game off the server.
#include "host/leave_hosting.h"

#include <cstdint>
#include <string>
#include <vector>

#include "directory/game_counter.h"
#include "net/transfer_runner.h"
#include "net/working_files.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/remote_result.h"
#include "platform/terminal_session.h"

namespace {

using platform::RemoteResult;
using platform::RemoteStatus;

constexpr const char* kLeaving = "Returning to server. Please standby...";
// How long leaving keeps trying, and how long it waits between two tries.
constexpr int kLeaveTryingMillis = 5000;
constexpr int kLeaveRetryMillis = 1000;
// The bound of leaving as a whole: a server that does not answer is given up then.
constexpr int kLeaveBoundMillis = 6000;
constexpr int kLeavePollMillis = 20;
// How long the message that the game could not be removed stays.
constexpr int kNotRemovedPauseMillis = 4000;
// How long one try may wait for a counter that another host holds.
constexpr int kLeaveHoldGiveUpMillis = 3000;
constexpr int kHangUpHoldGiveUpMillis = 1500;

// A failure that may pass: the connection, a time-out, or a reply that says "try later".
bool MayPass(const RemoteResult& result) {
  switch (result.status) {
    case RemoteStatus::kConnectionLost:
    case RemoteStatus::kTimedOut:
      return true;
    case RemoteStatus::kRefused:
      return result.reply >= 400 && result.reply < 500;
    default:
      return false;
  }
}

counter::HoldTiming GivingUpAfter(int millis) {
  counter::HoldTiming timing;
  timing.giveUpMillis = millis;
  return timing;
}

void RemoveWorkingFiles() {
  platform::RemoveLocalFile(files::kCounter);
  platform::RemoveLocalFile(files::kSnapshot);
  platform::RemoveLocalFile(files::kCopyReport);
}

// Unregisters the game; the steps that failed for a passing reason are tried again until
// the time is up. A count that was lowered is never lowered again.
UnregisterResult UnregisterTrying(GameCounter& counter, int gameNumber) {
  const std::int64_t deadline = platform::MonotonicMillis() + kLeaveTryingMillis;
  UnregisterResult result = counter.UnregisterGame(gameNumber);
  while (!result.ok() && MayPass(result.Failure()) &&
         platform::MonotonicMillis() + kLeaveRetryMillis <= deadline) {
    platform::SleepMillis(kLeaveRetryMillis);
    if (!result.counter) result.counter = counter.LowerCount();
    if (!result.log && result.counter.status != RemoteStatus::kTimedOut) {
      result.log = counter.RemoveGameLog(gameNumber);
    }
  }
  return result;
}

std::string NotRemovedText(int gameNumber, const RemoteResult& why) {
  return "Game #" + std::to_string(gameNumber) + " could not be removed from the server (" +
         platform::RemoteStatusText(why.status) + ").";
}

// The message stays until the time is up or a key comes (keys typed before it do not
// count); a resize or a continue draws it again meanwhile.
void PauseToRead(HostView& view) {
  platform::DiscardTypeAhead();
  const std::int64_t deadline = platform::MonotonicMillis() + kNotRemovedPauseMillis;
  for (;;) {
    const std::int64_t left = deadline - platform::MonotonicMillis();
    if (left <= 0 || platform::HangUpPending()) return;
    switch (platform::WaitForKey(static_cast<int>(left))) {
      case platform::WaitResult::kKey:
        platform::ReadKey();
        if (platform::KeyWaiting()) platform::ReadKey();  // a two-code key's second code
        return;
      case platform::WaitResult::kScreenChanged:
        platform::TakeScreenChange();
        view.Redraw();
        break;
      case platform::WaitResult::kTimeout:
        return;
    }
  }
}

// Unregisters the game on a runner, for a bounded time: a server that does not answer is
// given up at the bound (the reason: it timed out). The counter's messages come after.
UnregisterResult UnregisterBounded(platform::RemoteFolder& folder, int gameNumber,
                                   HostView& view) {
  std::vector<std::string> said;
  UnregisterResult result;
  bool cut = false;
  {
    TransferRunner runner(folder);
    runner.Start([&] {
      GameCounter counter(
          folder, [&said](const std::string& line) { said.push_back(line); },
          GivingUpAfter(kLeaveHoldGiveUpMillis));
      result = UnregisterTrying(counter, gameNumber);
    });
    const std::int64_t deadline = platform::MonotonicMillis() + kLeaveBoundMillis;
    while (!runner.Finished()) {
      if (platform::MonotonicMillis() >= deadline) {
        runner.Cancel();
        cut = true;
        break;
      }
      platform::SleepMillis(kLeavePollMillis);
    }
    runner.Wait();
    folder.ClearCancel();
  }
  for (const std::string& line : said) view.Say(line);
  // What the bound cut off did not answer in time.
  for (RemoteResult* part : {&result.counter, &result.log}) {
    if (cut && part->status == RemoteStatus::kCancelled) {
      *part = RemoteResult::Failure(RemoteStatus::kTimedOut);
    }
  }
  return result;
}

}  // namespace

void LeaveHosting(platform::RemoteFolder& folder, int gameNumber, HostView& view) {
  view.Say(kLeaving);
  const UnregisterResult result = UnregisterBounded(folder, gameNumber, view);
  if (!result.ok()) {
    view.Say(NotRemovedText(gameNumber, result.Failure()));
    PauseToRead(view);
  }
  RemoveWorkingFiles();
  platform::ClearScreen();
}

void LeaveAfterHangUp(platform::RemoteFolder& folder, int gameNumber) {
  GameCounter counter(
      folder, [](const std::string&) {}, GivingUpAfter(kHangUpHoldGiveUpMillis));
  counter.UnregisterGame(gameNumber);
  RemoveWorkingFiles();
  platform::EndProgram();
}
