// Sizes, times, listings and downloads from an offset, through the FTP folder, against
// every server of the test matrix (pyftpdlib, vsftpd, ProFTPD, Pure-FTPd), on every build.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/remote_result.h"
#include "platform/ftp/ftp_folder.h"
#include "platform/remote_file.h"
#include "support/remote_result_print.h"
#include "support/ftp_server.h"
#include "support/matrix_server.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::RemoteResult;
using platform::RemoteStatus;
using platform::FtpFolder;
using platform::RemoteFileInfo;
using platform::RemoteListing;
using testsupport::MatrixServer;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// 2021-03-04 05:06:07 UTC: a time set back on a file, as a stale game's log has.
constexpr std::int64_t kOldTime = 1614834367;
constexpr std::size_t kNoLimit = std::size_t{1} << 30;

const RemoteResult kOk = RemoteResult::Success();

// A log of a quarter megabyte with every byte value and both kinds of line end in it, so
// that any offset error or text-mode transfer shows.
std::string LogBytes() {
  std::string bytes;
  for (int play = 0; bytes.size() < 250000; ++play) {
    bytes += "Play " + std::to_string(play) + "\r\n\n";
    for (int value = 0; value < 256; value += 7) bytes += static_cast<char>((value + play) % 256);
  }
  return bytes;
}

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::set<std::string> NamesIn(const RemoteListing& listing) {
  std::set<std::string> names;
  for (const auto& entry : listing) names.insert(entry.name);
  return names;
}

class FtpFileFacts : public ::testing::TestWithParam<std::string> {
 protected:
  FtpFileFacts() : server_(GetParam()) {}

  void SetUp() override {
    if (!server_.running() && testsupport::NoServerBroker()) {
      GTEST_SKIP() << "no broker of test servers (GRIDCASTER_WIN_FTP_BROKER)";
    }
    ASSERT_TRUE(server_.running()) << GetParam() << " did not start";
    ASSERT_EQ(Open(), kOk);
  }

  RemoteResult Open() {
    return transport_.Open(AccountOf(server_));
  }

  TempDir cwd_;
  MatrixServer server_;
  FtpFolder transport_;
};

TEST_P(FtpFileFacts, StatTellsTheSizeAndTheTimeOfAFile) {
  const std::string log = LogBytes();
  server_.Put("play1.log", log);
  server_.Put("play2.log", "stale");
  ASSERT_TRUE(server_.SetTime("play2.log", kOldTime));
  server_.Put("empty.log", "");
  fs::create_directory(server_.root() / "folder");

  RemoteFileInfo info;
  EXPECT_EQ(transport_.Stat("play1.log", info), kOk);
  EXPECT_EQ(info.size, static_cast<std::int64_t>(log.size()));
  EXPECT_NEAR(static_cast<double>(info.modified), static_cast<double>(SecondsNow()), 5.0);
  EXPECT_EQ(info.modifiedResolution, platform::kExactTime);

  EXPECT_EQ(transport_.Stat("play2.log", info), kOk);
  EXPECT_EQ(info, (RemoteFileInfo{5, kOldTime, platform::kExactTime}));

  EXPECT_EQ(transport_.Stat("empty.log", info), kOk);
  EXPECT_EQ(info.size, 0);

  for (const std::string& absent : {std::string("play3.log"), std::string("folder")}) {
    SCOPED_TRACE(absent);
    EXPECT_EQ(transport_.Stat(absent, info).status, RemoteStatus::kNoSuchFile);
    EXPECT_EQ(info, RemoteFileInfo{});
  }
  // The questions leave the connection fit for a transfer.
  EXPECT_EQ(transport_.ReadWhole("play1.log", "play1.log"), kOk);
  EXPECT_EQ(ReadFile("play1.log"), log);
}

TEST_P(FtpFileFacts, ListNamesTheFilesOfTheFolder) {
  RemoteListing listing = {{"left over", {}}};
  EXPECT_EQ(transport_.List(listing), kOk);
  EXPECT_EQ(NamesIn(listing), std::set<std::string>{});

  const std::set<std::string> files = {"games.txt", "games.txt.claim-7", "play1.log",
                                       "play2.log", "play10.log", "play -3.log"};
  for (const std::string& name : files) server_.Put(name, name);
  fs::create_directory(server_.root() / "folder");
  EXPECT_EQ(transport_.List(listing), kOk);
  // A names-only listing cannot tell folders from files.
  std::set<std::string> names = NamesIn(listing);
  names.erase("folder");
  EXPECT_EQ(names, files);
  for (const auto& entry : listing) {
    // Names only: Stat tells sizes and times.
    EXPECT_EQ(entry.info, RemoteFileInfo{}) << entry.name;
  }
}

// A download from an offset gives exactly the file's bytes from there to its end.
TEST_P(FtpFileFacts, DownloadsFromAnOffsetAreTheFilesBytesFromThere) {
  const std::string log = LogBytes();
  const auto size = static_cast<std::int64_t>(log.size());
  server_.Put("play1.log", log);
  struct Case {
    const char* label;
    std::int64_t offset;
  };
  const std::vector<Case> cases = {{"from the start", 0},
                                   {"from the middle", size / 2 + 1},
                                   {"the last 300 bytes", size - 300},
                                   {"the last byte", size - 1},
                                   {"from the end exactly", size}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    const std::string expected = log.substr(static_cast<std::size_t>(row.offset));
    std::string bytes = "left over";
    EXPECT_EQ(transport_.ReadFrom("play1.log", row.offset, bytes, kNoLimit), kOk);
    EXPECT_TRUE(bytes == expected) << bytes.size() << " bytes instead of " << expected.size();
  }
}

TEST_P(FtpFileFacts, AMemoryDownloadKeepsTheLastBytesWithinItsLimit) {
  const std::string log = LogBytes();
  server_.Put("play1.log", log);
  std::string bytes;
  EXPECT_EQ(transport_.ReadFrom("play1.log", 1000, bytes, 4096), kOk);
  EXPECT_TRUE(bytes == log.substr(log.size() - 4096));
  EXPECT_EQ(transport_.ReadFrom("play1.log", 0, bytes, 0), kOk);
  EXPECT_EQ(bytes, "");
}

TEST_P(FtpFileFacts, DownloadsThatCannotStartAtTheOffsetSayWhy) {
  const std::string log = LogBytes();
  const auto size = static_cast<std::int64_t>(log.size());
  server_.Put("play1.log", log);
  struct Case {
    const char* label;
    std::string remote;
    std::int64_t offset;
    RemoteStatus expected;
  };
  const std::vector<Case> cases = {
      {"past the end", "play1.log", size + 1, RemoteStatus::kRangeRefused},
      {"far past the end", "play1.log", size * 2, RemoteStatus::kRangeRefused},
      {"a missing file", "play2.log", 0, RemoteStatus::kNoSuchFile},
      {"a missing file from an offset", "play2.log", 10, RemoteStatus::kNoSuchFile},
      {"a negative offset", "play1.log", -1, RemoteStatus::kLocalFileError},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    std::string bytes = "left over";
    EXPECT_EQ(transport_.ReadFrom(row.remote, row.offset, bytes, kNoLimit).status,
              row.expected);
    EXPECT_EQ(bytes, "");
  }
  // The refusals leave the connection fit for the whole download that comes next.
  EXPECT_EQ(transport_.ReadWhole("play1.log", "copy.log"), kOk);
  EXPECT_TRUE(ReadFile("copy.log") == log);
}

// The existing rule for a connection that the server closed holds for the new requests:
// the first one after a restart logs in again and works.
TEST_P(FtpFileFacts, TheNewRequestsWorkAfterTheServerRestarted) {
  struct Request {
    const char* label;
    std::function<bool(FtpFolder&)> run;
  };
  const std::string log = LogBytes();
  const std::vector<Request> requests = {
      {"stat",
       [&](FtpFolder& t) {
         RemoteFileInfo info;
         return t.Stat("play1.log", info).ok() &&
                info.size == static_cast<std::int64_t>(log.size());
       }},
      {"list",
       [](FtpFolder& t) {
         RemoteListing listing;
         return t.List(listing).ok() && NamesIn(listing) == std::set<std::string>{"play1.log"};
       }},
      {"tail",
       [&](FtpFolder& t) {
         std::string bytes;
         return t.ReadFrom("play1.log", 10, bytes, kNoLimit).ok() && bytes == log.substr(10);
       }},
  };
  for (const Request& request : requests) {
    SCOPED_TRACE(request.label);
    server_.Put("play1.log", log);
    ASSERT_TRUE(request.run(transport_));
    ASSERT_TRUE(server_.Restart());
    server_.Put("play1.log", log);
    EXPECT_TRUE(request.run(transport_));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryServer, FtpFileFacts, ::testing::ValuesIn(MatrixServer::Kinds()),
                         [](const auto& info) { return info.param; });

// A write goes up under a staging name and is renamed over the name in one step; every
// server of the matrix ends with the file whole and no staging file left.
TEST_P(FtpFileFacts, AWriteReplacesTheFileWholeAndLeavesNoStagingFile) {
  server_.Put("play1.log", "an older snapshot of the log, longer than the new one");
  const std::string log = LogBytes();
  WriteFile("play_copy.log", log);
  EXPECT_EQ(transport_.Write("play_copy.log", "play1.log"), kOk);
  EXPECT_TRUE(server_.Read("play1.log") == log);
  EXPECT_EQ(server_.Read("play1.log.part"), "");
  EXPECT_FALSE(fs::exists(server_.root() / "play1.log.part"));
}

// A server that will not rename at all gets the file written in place, and no staging file
// stays behind.
class FtpWriteWithoutRenames : public ::testing::TestWithParam<std::string> {};

TEST_P(FtpWriteWithoutRenames, AServerThatRenamesNothingGetsTheFileWrittenInPlace) {
  TempDir cwd;
  MatrixServer server(GetParam(), 300, false);
  if (!server.running() && testsupport::NoServerBroker()) {
    GTEST_SKIP() << "no broker of test servers (GRIDCASTER_WIN_FTP_BROKER)";
  }
  ASSERT_TRUE(server.running()) << GetParam() << " did not start";
  FtpFolder folder;
  ASSERT_EQ(folder.Open(AccountOf(server)), kOk);
  // The first write makes the file (the server's account owns it), the second replaces it.
  WriteFile("play_copy.log", "an older snapshot");
  EXPECT_EQ(folder.Write("play_copy.log", "play1.log"), kOk);
  ASSERT_EQ(folder.Rename("play1.log", "moved.log").status, RemoteStatus::kRefused);
  const std::string log = LogBytes();
  WriteFile("play_copy.log", log);
  EXPECT_EQ(folder.Write("play_copy.log", "play1.log"), kOk);
  EXPECT_TRUE(server.Read("play1.log") == log);
  EXPECT_EQ(folder.Write("play_copy.log", "games.txt"), kOk);
  EXPECT_TRUE(server.Read("games.txt") == log);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(server.root())) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"games.txt", "play1.log"}));
}

INSTANTIATE_TEST_SUITE_P(ServersThatCanRefuseRenames, FtpWriteWithoutRenames,
                         ::testing::Values("proftpd", "pureftpd"),
                         [](const auto& info) { return info.param; });

}  // namespace
