// A transfer beside the loop: the runner's job on a worker thread, the loop polling for its
// end, and a cancel that ends a transfer under way, on the folder in memory and on a real
// FTP server that hangs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "net/transfer_runner.h"
#include "platform/ftp/ftp_folder.h"
#include "support/ftp_server.h"
#include "support/memory_folder.h"
#include "support/remote_result_print.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::RemoteResult;
using platform::RemoteStatus;
using testsupport::MemoryFolder;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

const RemoteResult kOk = RemoteResult::Success();
const RemoteResult kCancelled = RemoteResult::Failure(RemoteStatus::kCancelled);

// How long a test waits at most for something that comes at once (a sync, not a measure).
constexpr auto kPatience = std::chrono::seconds(30);

// Polls as the loop would, between its keys, until the job has finished.
bool PollUntilFinished(const TransferRunner& runner) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!runner.Finished()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A gate the job's first call waits at, until the test opens it.
class Gate {
 public:
  void WaitAt() {
    std::unique_lock<std::mutex> lock(mutex_);
    reached_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
  }
  bool AwaitReached() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, kPatience, [this] { return reached_; });
  }
  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool reached_ = false;
  bool open_ = false;
};

TEST(TransferRunnerTest, TheJobRunsBesideTheLoopAndItsOutcomeIsThereOnceItFinished) {
  TempDir cwd;
  MemoryFolder folder;
  folder.Put("play1.log", "kickoff");
  TransferRunner runner(folder);
  EXPECT_TRUE(runner.Finished()) << "no job yet";
  Gate gate;
  folder.BeforeEachCall([&gate](MemoryFolder&, const MemoryFolder::Call&) { gate.WaitAt(); });
  RemoteResult result = RemoteResult::Failure(RemoteStatus::kTimedOut);
  runner.Start([&] { result = folder.ReadWhole("play1.log", "play1.log"); });
  ASSERT_TRUE(gate.AwaitReached());
  EXPECT_FALSE(runner.Finished()) << "the job waits on the server";
  gate.Open();
  ASSERT_TRUE(PollUntilFinished(runner));
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(ReadFile("play1.log"), "kickoff");
  runner.Wait();
}

TEST(TransferRunnerTest, ACancelEndsTheJobsTransfersAndTheNextJobWorks) {
  TempDir cwd;
  MemoryFolder folder;
  folder.Put("play1.log", "kickoff");
  WriteFile("play1.log", "the old copy");
  TransferRunner runner(folder);
  Gate gate;
  folder.BeforeEachCall([&gate](MemoryFolder&, const MemoryFolder::Call&) { gate.WaitAt(); });
  RemoteResult first = kOk;
  RemoteResult second = kOk;
  runner.Start([&] {
    first = folder.ReadWhole("play1.log", "play1.log");
    second = folder.Delete("play1.log");
  });
  ASSERT_TRUE(gate.AwaitReached());
  runner.Cancel();
  gate.Open();
  ASSERT_TRUE(PollUntilFinished(runner));
  EXPECT_EQ(first, kCancelled);
  EXPECT_EQ(second, kCancelled) << "the job's later operations end at once";
  EXPECT_EQ(ReadFile("play1.log"), "the old copy");
  EXPECT_TRUE(folder.Has("play1.log"));
  EXPECT_EQ(folder.CallCount(), 0u) << "a cancelled call never reaches the server";

  folder.ClearFaults();
  runner.Start([&] { first = folder.ReadWhole("play1.log", "play1.log"); });
  runner.Wait();
  EXPECT_EQ(first, kOk);
  EXPECT_EQ(ReadFile("play1.log"), "kickoff");
}

// A server that stops answering in the middle: the cancel ends the wait for its reply long
// before the reply time-out would, and the local copy stays as it was. Once the server
// answers again, the next job logs in anew and works.
TEST(TransferRunnerTest, ACancelEndsAWaitForAServerThatHangs) {
  TempDir cwd;
  testsupport::FtpServer::Options options;
  options.recordCommands = true;
  testsupport::FtpServer server(options);
  if (!server.running() && testsupport::NoServerBroker()) {
    GTEST_SKIP() << "no broker of test servers (GRIDCASTER_WIN_FTP_BROKER)";
  }
  ASSERT_TRUE(server.running());
  server.Put("play1.log", "kickoff");
  // A reply time-out far longer than the test's patience: only the cancel can end the wait.
  platform::FtpFolder folder(platform::FtpTimeouts{120, 120});
  ASSERT_EQ(folder.Open(testsupport::AccountOf(server)), kOk);
  WriteFile("play1.log", "the old copy");
  TransferRunner runner(folder);
  server.Hang();
  const std::size_t before = server.Commands().size();
  RemoteResult result = kOk;
  runner.Start([&] { result = folder.ReadWhole("play1.log", "play1.log"); });
  // The request reaches the server, which never answers it.
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (server.Commands().size() == before && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_GT(server.Commands().size(), before);
  EXPECT_FALSE(runner.Finished());
  runner.Cancel();
  ASSERT_TRUE(PollUntilFinished(runner));
  EXPECT_EQ(result, kCancelled);
  EXPECT_EQ(ReadFile("play1.log"), "the old copy");
  EXPECT_EQ(std::count_if(fs::directory_iterator(fs::current_path()), fs::directory_iterator(),
                          [](const auto&) { return true; }),
            1)
      << "no part of the download is left";

  server.StopHanging();
  runner.Start([&] { result = folder.ReadWhole("play1.log", "play1.log"); });
  runner.Wait();
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(ReadFile("play1.log"), "kickoff");
}

// A cancel before a request: it fails at once, and nothing reaches the server.
TEST(TransferRunnerTest, AfterACancelNoRequestIsMadeUntilItIsCleared) {
  TempDir cwd;
  testsupport::FtpServer::Options options;
  options.recordCommands = true;
  testsupport::FtpServer server(options);
  if (!server.running() && testsupport::NoServerBroker()) {
    GTEST_SKIP() << "no broker of test servers (GRIDCASTER_WIN_FTP_BROKER)";
  }
  ASSERT_TRUE(server.running());
  server.Put("play1.log", "kickoff");
  platform::FtpFolder folder;
  ASSERT_EQ(folder.Open(testsupport::AccountOf(server)), kOk);
  folder.Cancel();
  const std::size_t before = server.Commands().size();
  platform::RemoteFileInfo info;
  EXPECT_EQ(folder.Stat("play1.log", info), kCancelled);
  WriteFile("local.txt", "local");
  EXPECT_EQ(folder.Write("local.txt", "up.txt"), kCancelled);
  EXPECT_EQ(server.Commands().size(), before);
  EXPECT_FALSE(server.Has("up.txt"));
  folder.ClearCancel();
  EXPECT_EQ(folder.Stat("play1.log", info), kOk);
  EXPECT_EQ(info.size, 7);
}

}  // namespace
