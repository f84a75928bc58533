// The games counter on the server ("games.txt"): registering, unregistering and counting.
#include "directory/game_counter.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <utility>

#include "directory/counter_file.h"
#include "directory/counter_folder.h"
#include "directory/stale_tokens.h"
#include "net/working_files.h"
#include "platform/clock.h"

namespace {

using counter::CounterHold;
using platform::RemoteResult;
using platform::RemoteStatus;

constexpr const char* kCannotCreate = "Unable to create games.txt file on hard disk.";
constexpr const char* kCannotOpen = "Unable to open games.txt file from hard disk.";
constexpr const char* kUpdated = "The games.txt file has been successfully updated.";
constexpr const char* kUploadFailed = "Failed to upload games.txt";
constexpr const char* kNoGames = "There are no games in progress.";
constexpr const char* kOneGame = "There is 1 game in progress.";
constexpr const char* kCannotRegister = "Unable to reach the server. Try again later.";
constexpr const char* kCannotCount = "Unable to reach the server.";
constexpr const char* kServerBusy = "The server is busy (too many connections). Try again later.";
constexpr const char* kMayNotWrite = "This account may not write to the server";

// Why the server could not be used: a full server is told as what it is.
std::string CannotReach(const RemoteResult& why, const char* otherwise) {
  return platform::IsServerBusy(why) ? kServerBusy : otherwise;
}

// A refused upload: the account may not write, in the server's own words.
std::string MayNotWrite(const RemoteResult& refused) {
  const std::string said = refused.message.empty() ? "" : " (" + refused.message + ")";
  return kMayNotWrite + said + ".";
}

// Counts outside 0..1000 are taken as damage and start the count afresh.
constexpr int kLowestCount = 0;
constexpr int kHighestCount = 1000;
constexpr int kHighestGameNumber = kHighestCount + 1;
// How many numbers are tried past one whose published log is already on the server.
constexpr int kMaxNumbersTried = 1000;
// How often a change is made again after another host took the counter over first (which
// takes a holder that stalled for the whole time-out).
constexpr int kMaxHolds = 3;
// A spectator reading a held counter waits this long at most for one of its names to stay
// put while it downloads it.
constexpr int kReadPatienceMillis = 2000;
constexpr int kReadRetryMillis = 50;

// The counter alone does not tell which numbers are in use: a host may still publish
// under a number that the count has passed back (a game that ended earlier lowered it),
// or a log may have been left behind. A number whose published log is on the server is
// skipped, so that a new game never overwrites another game's log.
int FirstNumberWithoutLog(platform::RemoteFolder& folder, int number) {
  int candidate = number;
  for (int tried = 0; tried < kMaxNumbersTried && candidate <= kHighestGameNumber; ++tried) {
    platform::RemoteFileInfo info;
    if (!folder.Stat(files::PublishedLogName(candidate), info)) return candidate;
    ++candidate;
  }
  return number;
}

int NewGameNumber(platform::RemoteFolder& folder, int count) {
  if (count < kLowestCount || count > kHighestCount) count = 0;
  return FirstNumberWithoutLog(folder, count + 1);
}

// One game fewer, never below 0.
int OneLess(int count) { return count > kLowestCount ? count - 1 : kLowestCount; }

// A deletion of something that is not there has done its work.
RemoteResult GoneIsFine(const RemoteResult& removed) {
  return removed.status == RemoteStatus::kNoSuchFile ? RemoteResult::Success() : removed;
}

}  // namespace

void PrintCounterMessage(const std::string& line) { std::cout << line << std::endl; }

GameCounter::GameCounter(platform::RemoteFolder& folder, CounterMessages say,
                         counter::HoldTiming timing)
    : folder_(folder), say_(std::move(say)), timing_(timing) {
  if (!say_) say_ = PrintCounterMessage;
}

// The count of the local copy opened for update; 0 when it cannot be read.
int GameCounter::ReadCountForUpdate() {
  const counter::CounterRead read = counter::ReadForUpdate(files::kCounter);
  if (!read.opened) say_(kCannotOpen);
  return read.count.value_or(0);
}

std::optional<int> GameCounter::RegisterGame() {
  for (int hold = 0; hold < kMaxHolds; ++hold) {
    CounterHold counter(folder_, timing_);
    switch (counter.Take(true)) {
      case CounterHold::Outcome::kHeld:
        break;
      case CounterHold::Outcome::kUnlockable:
        return RegisterUnlocked();
      case CounterHold::Outcome::kCannotCreateLocal:
        say_(kCannotCreate);
        say_(kUploadFailed);
        return 1;
      case CounterHold::Outcome::kCannotOpenLocal:
        say_(kCannotOpen);
        say_(kUploadFailed);
        return 1;
      case CounterHold::Outcome::kNoCounter:
      case CounterHold::Outcome::kFailed:
        say_(CannotReach(counter.Failure(), kCannotRegister));
        return std::nullopt;
    }
    const counter::CounterRead read = counter::ReadForUpdate(files::kCounter);
    if (!read.opened) say_(kCannotOpen);
    const int number = NewGameNumber(folder_, read.count.value_or(0));
    if (!read.opened || !counter::Write(files::kCounter, number)) {
      counter.Release();
      say_(kUploadFailed);
      return number;
    }
    switch (counter.GiveBack()) {
      case CounterHold::Given::kDone:
        say_(kUpdated);
        return number;
      case CounterHold::Given::kFailed:
        // The counter does not count this game: a number handed out now could be handed out
        // again to the next host.
        say_(kUploadFailed);
        say_(kCannotRegister);
        return std::nullopt;
      case CounterHold::Given::kLost:
        continue;
    }
  }
  say_(kCannotRegister);
  return std::nullopt;
}

// The plain download, change and upload, for a server that lets this account not rename.
std::optional<int> GameCounter::RegisterUnlocked() {
  const RemoteResult fetched = folder_.ReadWhole(files::kCounter, files::kCounter);
  int number = 1;
  if (!fetched) {
    if (fetched.status != RemoteStatus::kNoSuchFile) {
      say_(CannotReach(fetched, kCannotRegister));
      return std::nullopt;
    }
    number = FirstNumberWithoutLog(folder_, 1);
    if (!counter::Write(files::kCounter, number)) say_(kCannotCreate);
  } else {
    number = NewGameNumber(folder_, ReadCountForUpdate());
    counter::Write(files::kCounter, number);
  }
  const RemoteResult uploaded = folder_.Write(files::kCounter, files::kCounter);
  say_(uploaded ? kUpdated : kUploadFailed);
  // A counter that the server would not take counts no game: the number would not exist.
  if (uploaded.status == RemoteStatus::kRefused) {
    say_(platform::IsServerBusy(uploaded) ? std::string(kServerBusy) : MayNotWrite(uploaded));
    return std::nullopt;
  }
  return number;
}

UnregisterResult GameCounter::UnregisterGame(int gameNumber) {
  UnregisterResult result;
  result.counter = LowerCount();
  // A server that did not answer at all would keep the deletion waiting as long again.
  result.log =
      result.counter.status == RemoteStatus::kTimedOut ? result.counter : RemoveGameLog(gameNumber);
  return result;
}

RemoteResult GameCounter::LowerCount() {
  for (int hold = 0; hold < kMaxHolds; ++hold) {
    CounterHold counter(folder_, timing_);
    switch (counter.Take(false)) {
      case CounterHold::Outcome::kHeld:
        break;
      case CounterHold::Outcome::kNoCounter:
        say_(kUploadFailed);  // nothing to lower
        return RemoteResult::Success();
      case CounterHold::Outcome::kUnlockable:
        return LowerUnlocked();
      case CounterHold::Outcome::kCannotCreateLocal:
      case CounterHold::Outcome::kCannotOpenLocal:
        say_(kCannotOpen);
        say_(kUploadFailed);
        return RemoteResult::Failure(RemoteStatus::kLocalFileError);
      case CounterHold::Outcome::kFailed:
        say_(kUploadFailed);
        return counter.Failure();
    }
    const counter::CounterRead read = counter::ReadForUpdate(files::kCounter);
    const int count = read.count.value_or(0);
    const bool last = count == 1;
    if (!read.opened || (!last && !counter::Write(files::kCounter, OneLess(count)))) {
      if (!read.opened) say_(kCannotOpen);
      counter.Release();
      say_(kUploadFailed);
      return RemoteResult::Failure(RemoteStatus::kLocalFileError);
    }
    // The last game's end takes the counter away, without a word.
    switch (last ? counter.GiveBackRemoved() : counter.GiveBack()) {
      case CounterHold::Given::kDone:
        if (!last) say_(kUpdated);
        return RemoteResult::Success();
      case CounterHold::Given::kFailed:
        if (!last) say_(kUploadFailed);
        return counter.Failure();
      case CounterHold::Given::kLost:
        continue;
    }
  }
  say_(kUploadFailed);
  return RemoteResult::Failure(RemoteStatus::kTimedOut);
}

RemoteResult GameCounter::LowerUnlocked() {
  const RemoteResult fetched = folder_.ReadWhole(files::kCounter, files::kCounter);
  if (!fetched) {
    say_(kUploadFailed);
    return GoneIsFine(fetched);
  }
  const int count = ReadCountForUpdate();
  if (count == 1) return GoneIsFine(folder_.Delete(files::kCounter));
  counter::Write(files::kCounter, OneLess(count));
  const RemoteResult uploaded = folder_.Write(files::kCounter, files::kCounter);
  say_(uploaded ? kUpdated : kUploadFailed);
  return uploaded;
}

RemoteResult GameCounter::RemoveGameLog(int gameNumber) {
  return GoneIsFine(folder_.Delete(files::PublishedLogName(gameNumber)));
}

// The counter into the local copy; while a host holds it, its claim or next count. Those
// last a fraction of a second, so one that is gone before it came down is looked for again.
RemoteResult GameCounter::ReadServerCount() {
  const std::int64_t deadline = platform::MonotonicMillis() + kReadPatienceMillis;
  for (;;) {
    RemoteResult fetched = counter::DownloadToLocalCopy(folder_, files::kCounter);
    if (fetched.status != RemoteStatus::kNoSuchFile) return fetched;
    counter::CounterSighting sighting;
    const RemoteResult looked = counter::LookAtCounter(folder_, sighting);
    if (!looked) return looked;
    if (!sighting.counterListed) {
      const auto token = counter::TokenHoldingTheCount(sighting.tokens);
      if (!token) return fetched;  // no counter: no game in progress
      fetched = counter::DownloadToLocalCopy(folder_, token->name);
      if (fetched.status != RemoteStatus::kNoSuchFile) return fetched;
    }
    if (platform::MonotonicMillis() >= deadline) {
      return RemoteResult::Failure(RemoteStatus::kTimedOut);
    }
    platform::SleepMillis(kReadRetryMillis);
  }
}

RemoteResult GameCounter::CountGames(int& count) {
  count = 0;
  const RemoteResult read = ReadServerCount();
  if (!read) {
    say_(read.status == RemoteStatus::kNoSuchFile ? kNoGames : CannotReach(read, kCannotCount));
    return read;
  }
  say_("");
  count = std::max(kLowestCount, counter::ReadOnly(files::kCounter).count.value_or(0));
  say_(count == 1 ? std::string(kOneGame)
                  : "There are " + std::to_string(count) + " games in progress.");
  return read;
}
