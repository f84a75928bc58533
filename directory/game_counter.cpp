// The games counter on the server ("games.txt"): registering, unregistering and counting.
#include "directory/game_counter.h"

#include <climits>
#include <iostream>
#include <string>

#include "directory/counter_file.h"
#include "net/working_files.h"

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

// The count of the local copy opened for update; 0 when it cannot be read.
int ReadCountForUpdate() {
  const counter::CounterRead read = counter::ReadForUpdate(files::kCounter);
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
    if (!link.RemoteFileExists(files::PublishedLogName(candidate))) return candidate;
    ++candidate;
  }
  return number;
}

// One game fewer; the lowest int has no number below it and stays as it is.
int OneLess(int count) { return count > INT_MIN ? count - 1 : count; }

}  // namespace

int GameCounter::RegisterGame() {
  int number = 1;
  if (!link_.GetFile(files::kCounter)) {
    // As a rule the server has no counter yet: this is the first game.
    if (!counter::Write(files::kCounter, 1)) Say(kCannotCreate);
  } else {
    int count = ReadCountForUpdate();
    if (count < kLowestCount || count > kHighestCount) count = 0;
    number = count + 1;
    counter::Write(files::kCounter, number);
  }
  const bool uploaded = link_.PutFile(files::kCounter, files::kCounter).ok();
  Say(uploaded ? kUpdated : kUploadFailed);
  return FirstNumberWithoutLog(link_, number);
}

void GameCounter::UnregisterGame(int gameNumber) {
  if (!link_.GetFile(files::kCounter)) {
    Say(kUploadFailed);
    return;
  }
  const int count = ReadCountForUpdate();
  const std::string logName = files::PublishedLogName(gameNumber);
  if (count == 1) {
    link_.RemoveFile(files::kCounter);
    link_.RemoveFile(logName);
    return;
  }
  counter::Write(files::kCounter, OneLess(count));
  const bool uploaded = link_.PutFile(files::kCounter, files::kCounter).ok();
  link_.RemoveFile(logName);
  Say(uploaded ? kUpdated : kUploadFailed);
}

int GameCounter::CountGames() {
  if (!link_.GetFile(files::kCounter)) {
    Say(kNoGames);
    return 0;
  }
  Say("");
  const int count = counter::ReadOnly(files::kCounter).count.value_or(0);
  Say(count == 1 ? std::string(kOneGame)
                 : "There are " + std::to_string(count) + " games in progress.");
  return count;
}
