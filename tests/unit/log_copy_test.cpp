// The spectator's local copy of a log against a real FTP server: after every refresh it is
// byte for byte the server's log, however the log changed; only a grown log is extended
// by its new bytes, in place, and nothing moves while the log stays as it was; a copy that
// is not as the last refresh left it is downloaded whole.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "net/game_session.h"
#include "platform/remote_result.h"
#include "spectator/log_copy.h"
#include "spectator/refresh_plan.h"
#include "support/remote_result_print.h"
#include "support/ftp_server.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::RemoteStatus;
using spectator::CopyRefresh;
using spectator::kOverlapBytes;
using spectator::LogCopy;
using testsupport::FtpServer;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

constexpr char kLog[] = "play3.log";

// The paragraphs of a made-up game, `count` of them, each a few dozen bytes; `game` tells
// two games apart.
std::string Plays(int count, char game = 'A') {
  std::string log;
  for (int i = 1; i <= count; ++i) {
    log += "Game " + std::string(1, game) + ", play " + std::to_string(i) +
           ": number 22 runs for 4 yards.\r\n\r\n";
  }
  return log;
}

class LogCopyTest : public ::testing::Test {
 protected:
  explicit LogCopyTest(FtpServer::Options options = {}) : server_(std::move(options)) {}

  void SetUp() override {
    ASSERT_TRUE(server_.running());
    ASSERT_TRUE(session_.Connect(AccountOf(server_)));
  }

  // Puts the log on the server with a modification time of its own, `age` seconds back
  // from a fixed moment, so that every version differs in time from the one before.
  void Publish(const std::string& bytes) {
    server_.Put(kLog, bytes);
    fs::last_write_time(server_.root() / kLog, fs::file_time_type::clock::now() -
                                                   std::chrono::hours(1) +
                                                   std::chrono::seconds(++versions_));
  }

  // Refreshes and checks the rules that hold after every refresh: a successful refresh
  // leaves the server's log byte for byte, a failed one the copy as it was; never another
  // file.
  CopyRefresh RefreshAndCheck(LogCopy& copy) {
    const std::string before = fs::exists(kLog) ? ReadFile(kLog) : "";
    const CopyRefresh refresh = copy.Refresh();
    if (refresh.result.ok()) {
      EXPECT_EQ(ReadFile(kLog), server_.Read(kLog));
      EXPECT_EQ(refresh.sizeAfter, static_cast<std::int64_t>(server_.Read(kLog).size()));
    } else if (!before.empty()) {
      EXPECT_EQ(ReadFile(kLog), before);
    }
    EXPECT_EQ(LocalNames(), fs::exists(kLog) ? 1 : 0) << "another file was left";
    return refresh;
  }

  static int LocalNames() {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(".")) {
      (void)entry;
      ++count;
    }
    return count;
  }

  platform::RemoteFolder& link() { return session_.Folder(); }

  TempDir cwd_;
  FtpServer server_;
  GameSession session_;
  int versions_ = 0;
};

TEST_F(LogCopyTest, ALogNotYetThereIsNoSuchFileAndNothingIsWritten) {
  LogCopy copy(link(), kLog);
  const CopyRefresh refresh = RefreshAndCheck(copy);
  EXPECT_EQ(refresh.result.status, RemoteStatus::kNoSuchFile);
  EXPECT_FALSE(fs::exists(kLog));
}

TEST_F(LogCopyTest, EachChangeOfTheLogGivesTheServersBytes) {
  LogCopy copy(link(), kLog);
  Publish(Plays(60));
  CopyRefresh refresh = RefreshAndCheck(copy);
  ASSERT_TRUE(refresh.result.ok());
  EXPECT_FALSE(refresh.appended) << "the first copy of a watching is a whole download";

  struct Step {
    const char* what;
    std::string log;  // empty: the log stays as it is
    bool appended;
    std::int64_t bytes;  // downloaded; -1 for the whole log
  };
  const std::int64_t whole = -1;
  const std::string rewritten =
      Plays(89) + std::string(Plays(90).size() - Plays(89).size(), 'x');
  const Step steps[] = {
      {"unchanged: the new copy is confirmed by its tail", "", true, kOverlapBytes},
      {"unchanged, confirmed: nothing moves", "", true, 0},
      {"grew by one play", Plays(61), true, 0},
      {"grew by many plays", Plays(90), true, 0},
      {"rewritten with the same length", rewritten, false, whole},
      {"shrank", Plays(40), false, whole},
      {"replaced by a longer, different game", Plays(70, 'B'), false, whole},
      {"grew again", Plays(71, 'B'), true, 0},
      {"the same bytes under a new time", Plays(71, 'B'), false, whole},
      {"unchanged: confirmed", "", true, kOverlapBytes},
      {"unchanged", "", true, 0},
  };
  for (const Step& step : steps) {
    const std::string before = ReadFile(kLog);
    if (!step.log.empty()) Publish(step.log);
    refresh = RefreshAndCheck(copy);
    ASSERT_TRUE(refresh.result.ok()) << step.what;
    EXPECT_EQ(refresh.appended, step.appended) << step.what;
    // Only the new bytes and the overlap come over, or the whole log.
    const std::int64_t added = static_cast<std::int64_t>(ReadFile(kLog).size() - before.size());
    const std::int64_t expected =
        step.bytes == whole ? static_cast<std::int64_t>(ReadFile(kLog).size())
                            : (step.bytes == 0 && added > 0 ? added + kOverlapBytes : step.bytes);
    EXPECT_EQ(refresh.bytesDownloaded, expected) << step.what;
  }
}

TEST_F(LogCopyTest, ACopyChangedOnDiskOrLeftByAnEarlierWatchingIsReplacedWhole) {
  Publish(Plays(60));
  WriteFile(kLog, Plays(50));  // left by an earlier run
  {
    LogCopy copy(link(), kLog);
    EXPECT_FALSE(RefreshAndCheck(copy).appended);
    Publish(Plays(61));
    EXPECT_TRUE(RefreshAndCheck(copy).appended);
    // Someone changes the copy (the same length), then the log grows.
    std::string changed = Plays(61);
    changed[changed.size() - 10] = '#';
    WriteFile(kLog, changed);
    Publish(Plays(62));
    EXPECT_FALSE(RefreshAndCheck(copy).appended);
  }
  // A new watching does not trust the copy the last one made.
  LogCopy copy(link(), kLog);
  Publish(Plays(63));
  EXPECT_FALSE(RefreshAndCheck(copy).appended);
}

TEST_F(LogCopyTest, AFailedRefreshKeepsTheCopyAndTheNextOneCatchesUp) {
  LogCopy copy(link(), kLog);
  Publish(Plays(60));
  ASSERT_TRUE(RefreshAndCheck(copy).result.ok());
  server_.Stop();
  Publish(Plays(61));
  const CopyRefresh failed = RefreshAndCheck(copy);
  EXPECT_FALSE(failed.result.ok());
  EXPECT_NE(failed.result.status, RemoteStatus::kNoSuchFile);
  EXPECT_EQ(ReadFile(kLog), Plays(60));
  ASSERT_TRUE(server_.Restart());
  const CopyRefresh back = RefreshAndCheck(copy);
  EXPECT_TRUE(back.result.ok());
  EXPECT_TRUE(back.appended);

  // The log deleted: no such file, and the copy stays.
  fs::remove(server_.root() / kLog);
  EXPECT_EQ(RefreshAndCheck(copy).result.status, RemoteStatus::kNoSuchFile);
  EXPECT_EQ(ReadFile(kLog), Plays(61));
  // It comes back as another game.
  Publish(Plays(62, 'C'));
  EXPECT_FALSE(RefreshAndCheck(copy).appended);
}

// A grown log's new bytes are written at the end of the copy, in place: a second name of
// the same file (a hard link) sees them too, which a new copy put in place of the old one
// would not give. Only the new bytes and the overlap came over.
TEST_F(LogCopyTest, AGrownLogIsAppendedToTheCopyInPlace) {
  LogCopy copy(link(), kLog);
  Publish(Plays(60));
  ASSERT_TRUE(RefreshAndCheck(copy).result.ok());
  fs::create_hard_link(kLog, "same-file.log");
  for (int plays = 61; plays <= 63; ++plays) {
    Publish(Plays(plays));
    const CopyRefresh refresh = copy.Refresh();
    ASSERT_TRUE(refresh.result.ok()) << plays;
    EXPECT_TRUE(refresh.appended) << plays;
    EXPECT_EQ(ReadFile(kLog), Plays(plays)) << plays;
    EXPECT_EQ(ReadFile("same-file.log"), Plays(plays)) << "the copy was replaced, " << plays;
    EXPECT_EQ(refresh.bytesDownloaded,
              static_cast<std::int64_t>(Plays(plays).size() - Plays(plays - 1).size()) +
                  kOverlapBytes);
  }
  fs::remove("same-file.log");
  EXPECT_EQ(LocalNames(), 1) << "another file was left";
}

// A crash in the middle of an append leaves the copy longer than the refresh recorded, its
// end half written (here: zeros, as a file system may show the blocks of an unfinished
// write). Neither the watching that made it nor the next one extends it: both download the
// whole log.
TEST_F(LogCopyTest, ACopyTornInTheMiddleOfAnAppendIsDownloadedWhole) {
  const std::string play61 = Plays(61).substr(Plays(60).size());
  const std::string torn = Plays(60) + play61.substr(0, 10) + std::string(20, '\0');
  {
    LogCopy copy(link(), kLog);
    Publish(Plays(60));
    ASSERT_TRUE(RefreshAndCheck(copy).result.ok());
    WriteFile(kLog, torn);
    Publish(Plays(62));
    const CopyRefresh refresh = RefreshAndCheck(copy);
    ASSERT_TRUE(refresh.result.ok());
    EXPECT_FALSE(refresh.appended);
    EXPECT_EQ(ReadFile(kLog), Plays(62));
  }
  WriteFile(kLog, Plays(62) + play61.substr(0, 10) + std::string(20, '\0'));
  LogCopy next(link(), kLog);
  Publish(Plays(63));
  const CopyRefresh refresh = RefreshAndCheck(next);
  ASSERT_TRUE(refresh.result.ok());
  EXPECT_FALSE(refresh.appended);
  EXPECT_EQ(ReadFile(kLog), Plays(63));
}

// A log that grew by more than an appending download may bring (a megabyte) since the last
// refresh, as one does that was not watched for hours, is downloaded whole.
TEST_F(LogCopyTest, ALogThatGrewByMoreThanAMegabyteIsDownloadedWhole) {
  LogCopy copy(link(), kLog);
  Publish(Plays(60));
  ASSERT_TRUE(RefreshAndCheck(copy).result.ok());
  const std::string grown = Plays(60) + std::string(1048576, 'x') + "\r\n\r\n";
  Publish(grown);
  const CopyRefresh refresh = RefreshAndCheck(copy);
  ASSERT_TRUE(refresh.result.ok());
  EXPECT_FALSE(refresh.appended);
  EXPECT_EQ(refresh.bytesDownloaded, static_cast<std::int64_t>(grown.size()));
  Publish(grown + Plays(1, 'Z'));
  EXPECT_TRUE(RefreshAndCheck(copy).appended) << "a play more is appended again";
}

// The server's times count whole seconds: a rewrite of the same length within the second
// in which the copy was taken keeps the log's stamp. The copy's confirmation sees it.
TEST_F(LogCopyTest, ARewriteWithinTheSecondOfTheCopyIsSeen) {
  LogCopy copy(link(), kLog);
  const auto second = fs::file_time_type::clock::now() - std::chrono::hours(2);
  server_.Put(kLog, Plays(60));
  fs::last_write_time(server_.root() / kLog, second);
  ASSERT_TRUE(RefreshAndCheck(copy).result.ok());
  std::string rewritten = Plays(60);
  rewritten[rewritten.size() - 12] = '9';
  server_.Put(kLog, rewritten);
  fs::last_write_time(server_.root() / kLog, second);
  const CopyRefresh refresh = RefreshAndCheck(copy);
  ASSERT_TRUE(refresh.result.ok());
  EXPECT_EQ(ReadFile(kLog), rewritten);
  EXPECT_FALSE(refresh.appended);
}

// The server restarts between two refreshes (the control connection is gone), and the log
// changes meanwhile: the next refresh still sees the change.
TEST_F(LogCopyTest, AChangeWhileTheServerRestartedIsSeen) {
  LogCopy copy(link(), kLog);
  Publish(Plays(60));
  ASSERT_TRUE(RefreshAndCheck(copy).result.ok());
  ASSERT_TRUE(RefreshAndCheck(copy).appended);  // confirmed
  for (int round = 0; round < 3; ++round) {
    server_.Stop();
    ASSERT_TRUE(server_.Restart());
    std::string rewritten = Plays(60);
    rewritten[rewritten.size() - 20] = static_cast<char>('a' + round);
    Publish(rewritten);
    const CopyRefresh refresh = RefreshAndCheck(copy);
    ASSERT_TRUE(refresh.result.ok()) << round;
    EXPECT_EQ(ReadFile(kLog), rewritten) << round;
  }
}

// A server that answers REST as an unknown command: every change is a whole download.
class LogCopyWithoutRestTest : public LogCopyTest {
 protected:
  LogCopyWithoutRestTest() : LogCopyTest(WithoutRest()) {}
  static FtpServer::Options WithoutRest() {
    FtpServer::Options options;
    options.restart = false;
    return options;
  }
};

TEST_F(LogCopyWithoutRestTest, AGrownLogIsDownloadedWhole) {
  LogCopy copy(link(), kLog);
  Publish(Plays(60));
  ASSERT_TRUE(RefreshAndCheck(copy).result.ok());
  Publish(Plays(61));
  const CopyRefresh refresh = RefreshAndCheck(copy);
  ASSERT_TRUE(refresh.result.ok());
  EXPECT_FALSE(refresh.appended);
  EXPECT_EQ(refresh.bytesDownloaded, static_cast<std::int64_t>(Plays(61).size()));
}

}  // namespace
