// The spectator's local copy on the folder in memory, with a fault at each step of a
// refresh, and with a host that changes the log between the refresh's calls: a refresh that
// failed leaves the copy as it was and no other file; one that succeeded leaves the log
// as the server held it; the next refresh on a server that works catches up.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "spectator/log_copy.h"
#include "support/memory_folder.h"
#include "support/remote_result_print.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::RemoteResult;
using platform::RemoteStatus;
using spectator::CopyRefresh;
using spectator::LogCopy;
using testsupport::MemoryFolder;
using testsupport::ReadFile;
using testsupport::TempDir;

constexpr char kLog[] = "play3.log";
// The log's versions carry times of their own, a second apart, from this moment.
constexpr std::int64_t kFirstTime = 1700000000;

std::string Plays(int count, char game = 'A') {
  std::string log;
  for (int i = 1; i <= count; ++i) {
    log += "Game " + std::string(1, game) + ", play " + std::to_string(i) +
           ": number 22 runs for 4 yards.\r\n\r\n";
  }
  return log;
}

int LocalFiles() {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(fs::current_path())) {
    static_cast<void>(entry);
    ++count;
  }
  return count;
}

struct Fault {
  const char* label;
  RemoteResult result;
};

std::vector<Fault> Faults() {
  return {{"connection lost", MemoryFolder::ConnectionLost()},
          {"no answer in time", MemoryFolder::TimedOut()},
          {"the server is full (421)", MemoryFolder::Busy()},
          {"refused", MemoryFolder::Refused()}};
}

// How the log changes between two refreshes.
struct Change {
  const char* label;
  std::string log;
};

std::vector<Change> Changes() {
  return {{"grew by a play", Plays(41)},
          {"grew by many plays", Plays(90)},
          {"rewritten, the same length", Plays(40, 'B')},
          {"shrank", Plays(20)},
          {"unchanged", Plays(40)}};
}

// A copy that two clean refreshes made and confirmed, of a log of 40 plays.
void Confirmed(MemoryFolder& folder, LogCopy& copy) {
  folder.Put(kLog, Plays(40), kFirstTime);
  ASSERT_TRUE(copy.Refresh().result.ok());
  ASSERT_TRUE(copy.Refresh().appended);
}

TEST(LogCopyInMemory, AFaultAtAnyStepOfARefreshKeepsTheCopyAndTheNextRefreshCatchesUp) {
  for (const Change& change : Changes()) {
    for (const Fault& fault : Faults()) {
      // A refresh takes two calls at most (the stamp, then a download); a third fault finds
      // none to fail.
      for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(std::string(change.label) + ", " + fault.label + " at call " +
                     std::to_string(step));
        TempDir cwd;
        MemoryFolder folder;
        LogCopy copy(folder, kLog);
        Confirmed(folder, copy);
        if (change.log != Plays(40)) folder.Put(kLog, change.log, kFirstTime + 1);
        folder.FailCall(step, fault.result);
        const CopyRefresh refresh = copy.Refresh();
        if (refresh.result) {
          EXPECT_EQ(ReadFile(kLog), change.log);
        } else {
          EXPECT_EQ(refresh.result, fault.result);
          EXPECT_EQ(ReadFile(kLog), Plays(40));
        }
        EXPECT_EQ(LocalFiles(), 1) << "another file was left";
        folder.ClearFaults();  // a fault that found no call of this refresh
        EXPECT_TRUE(copy.Refresh().result.ok());
        EXPECT_EQ(ReadFile(kLog), change.log);
        EXPECT_EQ(LocalFiles(), 1);
      }
    }
  }
}

// The host changes the log between the refresh's stamp and its download: the copy is then
// the log as it was at the download, never a mix of two versions.
TEST(LogCopyInMemory, ALogChangedBetweenTheStampAndTheDownloadIsCopiedAsItWasThen) {
  for (const Change& first : Changes()) {
    for (const Change& second : Changes()) {
      SCOPED_TRACE(std::string(first.label) + ", then " + second.label);
      TempDir cwd;
      MemoryFolder folder;
      LogCopy copy(folder, kLog);
      Confirmed(folder, copy);
      folder.Put(kLog, first.log, kFirstTime + 1);
      int calls = 0;
      folder.BeforeEachCall([&](MemoryFolder& server, const MemoryFolder::Call&) {
        if (++calls == 2) server.Put(kLog, second.log, kFirstTime + 2);
      });
      const CopyRefresh refresh = copy.Refresh();
      ASSERT_TRUE(refresh.result.ok());
      const std::string copied = ReadFile(kLog);
      EXPECT_TRUE(copied == first.log || copied == second.log) << copied.size() << " bytes";
      if (calls >= 2) {
        EXPECT_EQ(copied, second.log);
      }
      folder.ClearFaults();
      EXPECT_TRUE(copy.Refresh().result.ok());
      EXPECT_EQ(ReadFile(kLog), second.log);
      EXPECT_EQ(LocalFiles(), 1);
    }
  }
}

// A server that gives no part of a file: every change is a whole download, and the copy is
// right all the same.
TEST(LogCopyInMemory, AServerWithoutRangesGivesWholeDownloads) {
  TempDir cwd;
  MemoryFolder folder;
  folder.rangesRefused = true;
  LogCopy copy(folder, kLog);
  folder.Put(kLog, Plays(40), kFirstTime);
  ASSERT_TRUE(copy.Refresh().result.ok());
  folder.Put(kLog, Plays(41), kFirstTime + 1);
  const CopyRefresh refresh = copy.Refresh();
  ASSERT_TRUE(refresh.result.ok());
  EXPECT_FALSE(refresh.appended);
  EXPECT_EQ(refresh.bytesDownloaded, static_cast<std::int64_t>(Plays(41).size()));
  EXPECT_EQ(ReadFile(kLog), Plays(41));
}

TEST(LogCopyInMemory, ALogThatGoesIsNoSuchFileAndTheCopyStays) {
  TempDir cwd;
  MemoryFolder folder;
  LogCopy copy(folder, kLog);
  EXPECT_EQ(copy.Refresh().result.status, RemoteStatus::kNoSuchFile);
  EXPECT_FALSE(fs::exists(kLog));
  folder.Put(kLog, Plays(40), kFirstTime);
  ASSERT_TRUE(copy.Refresh().result.ok());
  folder.Remove(kLog);
  EXPECT_EQ(copy.Refresh().result.status, RemoteStatus::kNoSuchFile);
  EXPECT_EQ(ReadFile(kLog), Plays(40));
}

}  // namespace
