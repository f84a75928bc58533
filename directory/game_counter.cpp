// The games counter on the server ("games.txt"): a host registers a game and takes its
// number, unregisters it when leaving, and spectators read how many games are running.
// Every operation works on the local copy of the same name, downloaded and uploaded
// through the session's FTP link with no lock.
#include <climits>
#include <iostream>
#include <string>

#include "directory/counter_file.h"
#include "net/game_session.h"

namespace {

constexpr const char* kCannotCreate = "Unable to create games.txt file on hard disk.";
constexpr const char* kCannotOpen = "Unable to open games.txt file from hard disk.";
constexpr const char* kUpdated = "The games.txt file has been successfully updated.";
constexpr const char* kUploadFailed = "Failed to upload games.txt";
constexpr const char* kNoGames = "There are no games in progress.";
constexpr const char* kOneGame = "There is 1 game in progress.";

// Counts outside 0..1000 are taken as damage and start the count afresh.
constexpr int kLowestCount = 0;
constexpr int kHighestCount = 1000;
constexpr int kHighestGameNumber = kHighestCount + 1;
// How many numbers are tried past one whose published log is already on the server.
constexpr int kMaxNumbersTried = 1000;

// One line of the message on standard output, flushed at once.
void Say(const std::string& text) { std::cout << text << std::endl; }

// Without a connected link every transfer fails, as on a link whose login failed.
FtpLink& LinkOf(GameSession& session) {
  static FtpLink unconnected;
  return session.link ? *session.link : unconnected;
}

// The count of the local copy opened for update; 0 when it cannot be read.
int ReadCountForUpdate() {
  const counter::CounterRead read = counter::ReadForUpdate(counter::kCounterFile);
  if (!read.opened) Say(kCannotOpen);
  return read.count.value_or(0);
}

// The counter alone does not tell which numbers are in use: a host may still publish
// under a number that the count has passed back (a game that ended earlier lowered it),
// or a log may have been left behind. A number whose published log is on the server is
// skipped, so that a new game never overwrites another game's log.
int FirstNumberWithoutLog(FtpLink& link, int number) {
  int candidate = number;
  for (int tried = 0; tried < kMaxNumbersTried && candidate <= kHighestGameNumber; ++tried) {
    if (!link.RemoteFileExists(PublishedLogName(candidate))) return candidate;
    ++candidate;
  }
  return number;
}

// One game fewer; the lowest int has no number below it and stays as it is.
int OneLess(int count) { return count > INT_MIN ? count - 1 : count; }

}  // namespace

int GameSession::RegisterGame() {
  FtpLink& ftp = LinkOf(*this);
  int number = 1;
  if (!ftp.GetFile(counter::kCounterFile)) {
    // As a rule the server has no counter yet: this is the first game.
    if (!counter::Write(counter::kCounterFile, 1)) Say(kCannotCreate);
  } else {
    int count = ReadCountForUpdate();
    if (count < kLowestCount || count > kHighestCount) count = 0;
    number = count + 1;
    counter::Write(counter::kCounterFile, number);
  }
  const int uploaded = ftp.PutFile(counter::kCounterFile, counter::kCounterFile);
  Say(uploaded ? kUpdated : kUploadFailed);
  return FirstNumberWithoutLog(ftp, number);
}

void GameSession::UnregisterGame(int gameNumber) {
  FtpLink& ftp = LinkOf(*this);
  if (!ftp.GetFile(counter::kCounterFile)) {
    Say(kUploadFailed);
    return;
  }
  const int count = ReadCountForUpdate();
  const std::string logName = PublishedLogName(gameNumber);
  if (count == 1) {
    ftp.RemoveFile(counter::kCounterFile);
    ftp.RemoveFile(logName);
    return;
  }
  counter::Write(counter::kCounterFile, OneLess(count));
  const int uploaded = ftp.PutFile(counter::kCounterFile, counter::kCounterFile);
  ftp.RemoveFile(logName);
  Say(uploaded ? kUpdated : kUploadFailed);
}

int GameSession::CountGames() {
  FtpLink& ftp = LinkOf(*this);
  if (!ftp.GetFile(counter::kCounterFile)) {
    Say(kNoGames);
    return 0;
  }
  Say("");
  const int count = counter::ReadOnly(counter::kCounterFile).count.value_or(0);
  Say(count == 1 ? std::string(kOneGame)
                 : "There are " + std::to_string(count) + " games in progress.");
  return count;
}
