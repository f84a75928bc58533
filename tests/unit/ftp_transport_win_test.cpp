// The WinINet FTP transport against a real FTP server, run under Wine.
//
// A Windows program under Wine cannot start the server and read its port itself, so
// scripts/test-windows starts three servers before the suite and names them in
// GRIDCASTER_WIN_FTP ("port;folder", a normal server), GRIDCASTER_WIN_FTP_IDLE (one
// that closes a connection after one idle second) and GRIDCASTER_WIN_FTP_READ_ONLY (one
// whose account may not write). Without them the cases are skipped. The cases that need a
// server of their own (one that hangs, one that records the commands it receives) ask the
// script's broker for it (support/ftp_server.h).
// The server's folder is a Linux path, reached from Windows through Wine's drive Z:.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ftp_result.h"
#include "platform/ftp_transport.h"
#include "platform/remote_file.h"
#include "support/ftp_result_print.h"
#include "support/ftp_server.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::FtpResult;
using platform::FtpStatus;
using platform::FtpTransport;
using testsupport::FtpServer;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

constexpr char kUser[] = "fan";
constexpr char kPassword[] = "touch down!";
constexpr char kLoopback[] = "127.0.0.1";

const FtpResult kOk = FtpResult::Success();
const FtpResult kNoSuchFile = FtpResult::Failure(FtpStatus::kNoSuchFile, 550);
const FtpResult kRefused = FtpResult::Failure(FtpStatus::kRefused, 550);
const FtpResult kLoginRefused = FtpResult::Failure(FtpStatus::kRefused, 530);
const FtpResult kConnectionLost = FtpResult::Failure(FtpStatus::kConnectionLost);
const FtpResult kTimedOut = FtpResult::Failure(FtpStatus::kTimedOut);
const FtpResult kBadName = FtpResult::Failure(FtpStatus::kBadName);
const FtpResult kLocalFileError = FtpResult::Failure(FtpStatus::kLocalFileError);

// One server that the script started: its port and its folder as Windows sees it.
struct Server {
  int port = 0;
  fs::path folder;
};

std::optional<Server> ServerFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr) {
    return std::nullopt;
  }
  const std::string text = value;
  const std::size_t split = text.find(';');
  if (split == std::string::npos) {
    return std::nullopt;
  }
  Server server;
  server.port = std::atoi(text.substr(0, split).c_str());
  server.folder = fs::path("Z:" + text.substr(split + 1));
  return server;
}

// Every byte value, line ends of both kinds and the old end-of-file mark: a text-mode
// transfer anywhere would change some of them.
std::string AllBytes() {
  std::string bytes;
  for (int repeat = 0; repeat < 300; ++repeat) {
    for (int value = 0; value < 256; ++value) {
      bytes += static_cast<char>(value);
    }
    bytes += "\r\n\n\x1a";
  }
  return bytes;
}

// The files in the current directory, to see that no temporary file is left behind.
std::vector<std::string> LocalNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::current_path())) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

class FtpTransportWin : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto server = ServerFromEnvironment("GRIDCASTER_WIN_FTP");
    if (!server) {
      GTEST_SKIP() << "no FTP server named in GRIDCASTER_WIN_FTP";
    }
    server_ = *server;
    // Each case works under names of its own, so the shared folder needs no cleaning.
    prefix_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }

  FtpResult Open(FtpTransport& transport) {
    return transport.Open(kLoopback, kUser, kPassword, server_.port);
  }
  std::string Name(const std::string& stem) const { return prefix_ + "-" + stem; }
  fs::path OnServer(const std::string& name) const { return server_.folder / name; }

  Server server_;
  std::string prefix_;
  TempDir local_;
};

TEST_F(FtpTransportWin, LogsInOnlyWithTheRightAccountOnAReachableHost) {
  FtpTransport good;
  EXPECT_EQ(Open(good), kOk);
  FtpTransport wrongPassword;
  EXPECT_EQ(wrongPassword.Open(kLoopback, kUser, "wrong", server_.port), kLoginRefused);
  FtpTransport wrongUser;
  EXPECT_EQ(wrongUser.Open(kLoopback, "nobody", kPassword, server_.port), kLoginRefused);
  FtpTransport noServer;  // port 1 on the loopback: nothing listens, the connect is refused
  EXPECT_EQ(noServer.Open(kLoopback, kUser, kPassword, 1), kConnectionLost);
  // Once the login failed, every operation fails without touching anything.
  WriteFile("local.bin", "x");
  EXPECT_EQ(noServer.Put("local.bin", Name("never")), kConnectionLost);
  EXPECT_EQ(noServer.Get(Name("never"), "local.bin"), kConnectionLost);
  EXPECT_EQ(wrongPassword.Exists(Name("never")), kConnectionLost);
  EXPECT_EQ(ReadFile("local.bin"), "x");
}

TEST_F(FtpTransportWin, ServerWordsThatAreNotAHostAreRefused) {
  const std::vector<std::string> words = {
      "",
      "ftp://127.0.0.1",
      "127.0.0.1/",
      "127.0.0.1/sub",
      "fan:pw@127.0.0.1",
      "127.0.0.1:" + std::to_string(server_.port),
      " 127.0.0.1",
      "127.0.0.1\r\nUSER other",
      "127.0.0.1?x",
      "-127.0.0.1",
      "local host",
      std::string(300, 'a'),
  };
  for (const auto& word : words) {
    SCOPED_TRACE(word);
    FtpTransport transport;
    EXPECT_EQ(transport.Open(word, kUser, kPassword, server_.port), kBadName);
  }
  FtpTransport outOfRange;
  EXPECT_EQ(outOfRange.Open(kLoopback, kUser, kPassword, 65536), kBadName);
  FtpTransport byName;
  EXPECT_EQ(byName.Open("localhost", kUser, kPassword, server_.port), kOk);
}

TEST_F(FtpTransportWin, NamesThatAreNotPlainFileNamesAreRefused) {
  FtpTransport transport;
  ASSERT_EQ(Open(transport), kOk);
  WriteFile(OnServer(Name("kept.txt")).string(), "kept");
  WriteFile("local.txt", "local");
  const std::vector<std::string> names = {
      "", ".", "..", "sub/x", "..\\x", "C:x", "*", "a?", Name("kept.txt") + "\r\nDELE x",
      std::string("nul\0byte", 8)};
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(transport.Put("local.txt", name), kBadName);
    EXPECT_EQ(transport.Get(name, "local.txt"), kBadName);
    EXPECT_EQ(transport.Remove(name), kBadName);
    EXPECT_EQ(transport.Rename(name, Name("other.txt")), kBadName);
    EXPECT_EQ(transport.Exists(name), kBadName);
  }
  EXPECT_EQ(transport.Rename(Name("kept.txt"), "sub/x"), kBadName);
  EXPECT_EQ(ReadFile(OnServer(Name("kept.txt")).string()), "kept");
  EXPECT_EQ(ReadFile("local.txt"), "local");
}

TEST_F(FtpTransportWin, TransfersAreBinaryAndReplaceFilesAtBothEnds) {
  FtpTransport transport;
  ASSERT_EQ(Open(transport), kOk);
  const std::string bytes = AllBytes();
  WriteFile(OnServer(Name("remote.bin")).string(), "old remote content that is longer");
  WriteFile("up.bin", bytes);
  EXPECT_EQ(transport.Put("up.bin", Name("remote.bin")), kOk);
  EXPECT_EQ(ReadFile(OnServer(Name("remote.bin")).string()), bytes);

  WriteFile("down.bin", "old local content that is longer than nothing");
  EXPECT_EQ(transport.Get(Name("remote.bin"), "down.bin"), kOk);
  EXPECT_EQ(ReadFile("down.bin"), bytes);

  WriteFile(OnServer(Name("empty.bin")).string(), "");
  EXPECT_EQ(transport.Get(Name("empty.bin"), "down.bin"), kOk);
  EXPECT_EQ(ReadFile("down.bin"), "");
  EXPECT_EQ(LocalNames(), (std::vector<std::string>{"down.bin", "up.bin"}));
}

TEST_F(FtpTransportWin, AFailedDownloadKeepsTheLocalCopyAndLeavesNoTemporaryFile) {
  FtpTransport transport;
  ASSERT_EQ(Open(transport), kOk);
  WriteFile("play7.log", "the local copy");
  EXPECT_EQ(transport.Get(Name("missing.log"), "play7.log"), kNoSuchFile);
  EXPECT_EQ(ReadFile("play7.log"), "the local copy");
  EXPECT_EQ(transport.Get(Name("missing.log"), "absent.log"), kNoSuchFile);
  EXPECT_FALSE(fs::exists("absent.log"));
  EXPECT_EQ(LocalNames(), std::vector<std::string>{"play7.log"});
}

TEST_F(FtpTransportWin, UploadOfAMissingLocalFileFailsWithoutReachingTheServer) {
  FtpTransport transport;
  ASSERT_EQ(Open(transport), kOk);
  WriteFile(OnServer(Name("kept.txt")).string(), "kept");
  EXPECT_EQ(transport.Put("no-such-file.txt", Name("kept.txt")), kLocalFileError);
  EXPECT_EQ(ReadFile(OnServer(Name("kept.txt")).string()), "kept");
}

TEST_F(FtpTransportWin, RemovesRenamesAndFindsRemoteFiles) {
  FtpTransport transport;
  ASSERT_EQ(Open(transport), kOk);
  WriteFile(OnServer(Name("a.txt")).string(), "new");
  WriteFile(OnServer(Name("b.txt")).string(), "old");
  fs::create_directory(OnServer(Name("folder")));

  EXPECT_EQ(transport.Exists(Name("a.txt")), kOk);
  EXPECT_EQ(transport.Exists(Name("missing.txt")).status, FtpStatus::kNoSuchFile);
  EXPECT_EQ(transport.Exists(Name("folder")).status, FtpStatus::kNoSuchFile);

  EXPECT_EQ(transport.Rename(Name("a.txt"), Name("b.txt")), kOk);
  EXPECT_EQ(ReadFile(OnServer(Name("b.txt")).string()), "new");
  EXPECT_FALSE(fs::exists(OnServer(Name("a.txt"))));
  EXPECT_EQ(transport.Rename(Name("a.txt"), Name("c.txt")), kNoSuchFile);

  EXPECT_EQ(transport.Remove(Name("b.txt")), kOk);
  EXPECT_FALSE(fs::exists(OnServer(Name("b.txt"))));
  EXPECT_EQ(transport.Remove(Name("b.txt")), kNoSuchFile);
  // The connection still serves after the refusals.
  WriteFile("after.txt", "after");
  EXPECT_EQ(transport.Put("after.txt", Name("after.txt")), kOk);
}

TEST_F(FtpTransportWin, ALoginThatTheServerClosedIsRenewedForTheNextRequest) {
  const auto idle = ServerFromEnvironment("GRIDCASTER_WIN_FTP_IDLE");
  if (!idle) {
    GTEST_SKIP() << "no FTP server named in GRIDCASTER_WIN_FTP_IDLE";
  }
  FtpTransport transport;
  ASSERT_EQ(transport.Open(kLoopback, kUser, kPassword, idle->port), kOk);
  WriteFile("games.txt", "1\n");
  const std::string remote = Name("games.txt");
  EXPECT_EQ(transport.Put("games.txt", remote), kOk);
  // The server ends every connection that was idle for a second.
  const std::vector<std::string> requests = {"put", "get", "exists", "remove"};
  for (const auto& request : requests) {
    SCOPED_TRACE(request);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    FtpResult result = FtpResult::Failure(FtpStatus::kBadName);
    if (request == "put") result = transport.Put("games.txt", remote);
    if (request == "get") result = transport.Get(remote, "copy.txt");
    if (request == "exists") result = transport.Exists(remote);
    if (request == "remove") result = transport.Remove(remote);
    EXPECT_EQ(result, kOk);
  }
  EXPECT_EQ(ReadFile("copy.txt"), "1\n");
  EXPECT_FALSE(fs::exists(idle->folder / remote));
}

// Why each operation failed, on the normal account and on a read-only one. (A server that
// never answers is left to the end-to-end tests: Wine's client waits a fixed minute for a
// greeting, whatever time-out is set.)
TEST_F(FtpTransportWin, EachOperationSaysWhyItFailed) {
  const auto readOnlyServer = ServerFromEnvironment("GRIDCASTER_WIN_FTP_READ_ONLY");
  if (!readOnlyServer) {
    GTEST_SKIP() << "no FTP server named in GRIDCASTER_WIN_FTP_READ_ONLY";
  }
  FtpTransport normal;
  ASSERT_EQ(Open(normal), kOk);
  FtpTransport readOnly;
  ASSERT_EQ(readOnly.Open(kLoopback, kUser, kPassword, readOnlyServer->port), kOk);
  struct Case {
    const char* label;
    std::function<FtpResult()> run;
    FtpResult expected;
  };
  const std::string here = Name("here.txt");
  const std::string missing = Name("missing.txt");
  const std::string folder = Name("folder");
  const std::vector<Case> cases = {
      {"download", [&] { return normal.Get(here, "got.txt"); }, kOk},
      {"download of a missing name", [&] { return normal.Get(missing, "local.txt"); },
       kNoSuchFile},
      {"delete of a missing name", [&] { return normal.Remove(missing); }, kNoSuchFile},
      {"rename of a missing name", [&] { return normal.Rename(missing, Name("x.txt")); },
       kNoSuchFile},
      {"existence of a missing name", [&] { return normal.Exists(missing); },
       FtpResult::Failure(FtpStatus::kNoSuchFile)},
      {"download of a folder", [&] { return normal.Get(folder, "local.txt"); }, kNoSuchFile},
      {"upload over a folder", [&] { return normal.Put("local.txt", folder); }, kRefused},

      {"upload on a read-only account", [&] { return readOnly.Put("local.txt", here); },
       kRefused},
      {"delete on a read-only account", [&] { return readOnly.Remove(here); }, kRefused},
      {"rename on a read-only account", [&] { return readOnly.Rename(here, Name("x.txt")); },
       kRefused},
      {"delete of a missing name on a read-only account",
       [&] { return readOnly.Remove(missing); }, kNoSuchFile},
      {"download on a read-only account", [&] { return readOnly.Get(here, "got.txt"); }, kOk},

      {"upload of a missing local file", [&] { return normal.Put("absent.txt", here); },
       kLocalFileError},
      {"upload of a local folder",
       [&] {
         fs::create_directory("local-folder");
         return normal.Put("local-folder", Name("up.txt"));
       },
       kLocalFileError},
      {"download onto a local folder",
       [&] {
         fs::create_directory("local-folder");
         return normal.Get(here, "local-folder");
       },
       kLocalFileError},
      {"upload after the local failures", [&] { return normal.Put("local.txt", Name("up.txt")); },
       kOk},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    for (const fs::path& root : {server_.folder, readOnlyServer->folder}) {
      WriteFile((root / here).string(), "here");
      fs::create_directories(root / folder);
    }
    WriteFile("local.txt", "local");
    EXPECT_EQ(row.run(), row.expected);
    // Nothing is left behind in the current directory, and the local file is whole.
    EXPECT_EQ(ReadFile("local.txt"), "local");
    std::error_code ignored;
    fs::remove_all("local-folder", ignored);
    fs::remove("got.txt", ignored);
    EXPECT_EQ(LocalNames(), std::vector<std::string>{"local.txt"});
  }
  EXPECT_EQ(ReadFile((readOnlyServer->folder / here).string()), "here");
}

// ---- sizes, times, listings and downloads from an offset

// 2021-03-04 05:06:07 UTC: a time set back on a file, as a stale game's log has.
constexpr std::int64_t kOldTime = 1614834367;
constexpr std::size_t kNoLimit = std::size_t{1} << 30;

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool SetTime(const fs::path& path, std::int64_t secondsSince1970) {
  const auto time = fs::file_time_type::clock::from_sys(
      std::chrono::sys_time<std::chrono::seconds>(std::chrono::seconds(secondsSince1970)));
  std::error_code error;
  fs::last_write_time(path, time, error);
  return !error;
}

TEST_F(FtpTransportWin, StatTellsTheSizeAndTheTimeOfAFile) {
  FtpTransport transport;
  ASSERT_EQ(Open(transport), kOk);
  const std::string bytes = AllBytes();
  WriteFile(OnServer(Name("play1.log")).string(), bytes);
  WriteFile(OnServer(Name("play2.log")).string(), "stale");
  ASSERT_TRUE(SetTime(OnServer(Name("play2.log")), kOldTime));
  fs::create_directory(OnServer(Name("folder")));

  platform::RemoteFileInfo info;
  EXPECT_EQ(transport.Stat(Name("play1.log"), info), kOk);
  EXPECT_EQ(info.size, static_cast<std::int64_t>(bytes.size()));
  EXPECT_NEAR(static_cast<double>(info.modified), static_cast<double>(SecondsNow()), 5.0);
  EXPECT_EQ(info.modifiedResolution, platform::kExactTime);
  EXPECT_EQ(transport.Stat(Name("play2.log"), info), kOk);
  EXPECT_EQ(info, (platform::RemoteFileInfo{5, kOldTime, platform::kExactTime}));
  for (const std::string& absent : {Name("play3.log"), Name("folder")}) {
    SCOPED_TRACE(absent);
    EXPECT_EQ(transport.Stat(absent, info).status, FtpStatus::kNoSuchFile);
    EXPECT_EQ(info, platform::RemoteFileInfo{});
  }
  EXPECT_EQ(transport.Get(Name("play1.log"), "copy.log"), kOk);
  EXPECT_EQ(ReadFile("copy.log"), bytes);
}

// The listing's times come from LIST: to the minute for recent files, to the day for old
// ones.
TEST_F(FtpTransportWin, ListNamesTheFilesWithSizeAndTime) {
  FtpTransport transport;
  ASSERT_EQ(Open(transport), kOk);
  const std::vector<std::string> logs = {Name("play1.log"), Name("play2.log"),
                                         Name("play10.log"), Name("games.txt")};
  for (const std::string& name : logs) {
    WriteFile(OnServer(name).string(), name);
  }
  ASSERT_TRUE(SetTime(OnServer(Name("play2.log")), kOldTime));
  fs::create_directory(OnServer(Name("folder")));
  platform::RemoteListing listing;
  EXPECT_EQ(transport.List(listing), kOk);
  std::vector<std::string> mine;
  for (const auto& entry : listing) {
    if (entry.name.rfind(prefix_, 0) != 0) {
      continue;  // another case's file in the shared folder
    }
    mine.push_back(entry.name);
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(entry.info.size, static_cast<std::int64_t>(entry.name.size()));
    const bool old = entry.name == Name("play2.log");
    const std::int64_t real = old ? kOldTime : SecondsNow();
    const std::int64_t resolution = old ? platform::kDayTime : platform::kMinuteTime;
    EXPECT_EQ(entry.info.modifiedResolution, resolution);
    EXPECT_LE(entry.info.modified, real + 5);
    EXPECT_GE(entry.info.modified, real - resolution - 5);
  }
  std::sort(mine.begin(), mine.end());
  std::vector<std::string> expected = logs;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(mine, expected);
}

TEST_F(FtpTransportWin, DownloadsFromAnOffsetAreTheFilesBytesFromThere) {
  FtpTransport transport;
  ASSERT_EQ(Open(transport), kOk);
  const std::string log = AllBytes();
  const auto size = static_cast<std::int64_t>(log.size());
  const std::string name = Name("play1.log");
  WriteFile(OnServer(name).string(), log);
  const std::vector<std::int64_t> offsets = {0, size / 2 + 1, size - 300, size - 1, size};
  for (const std::int64_t offset : offsets) {
    SCOPED_TRACE(offset);
    const std::string expected = log.substr(static_cast<std::size_t>(offset));
    std::string bytes = "left over";
    const FtpResult tail = transport.GetFrom(name, offset, bytes, kNoLimit);
    if (tail.status == FtpStatus::kNotAvailable) {
      GTEST_SKIP() << "no download from an offset on this client";
    }
    EXPECT_EQ(tail, kOk);
    EXPECT_TRUE(bytes == expected) << bytes.size() << " bytes instead of " << expected.size();
    const std::string local = log.substr(0, static_cast<std::size_t>(offset)) + "old tail";
    WriteFile("play1.log", local);
    EXPECT_EQ(transport.GetFromInto(name, offset, "play1.log", "play1.log.new"), kOk);
    EXPECT_TRUE(ReadFile("play1.log.new") == log);
    EXPECT_EQ(ReadFile("play1.log"), local);
  }
  std::string bytes;
  EXPECT_EQ(transport.GetFrom(name, 1000, bytes, 4096), kOk);
  EXPECT_TRUE(bytes == log.substr(log.size() - 4096));
  // A whole download after the ranged ones starts at the first byte.
  EXPECT_EQ(transport.Get(name, "whole.log"), kOk);
  EXPECT_TRUE(ReadFile("whole.log") == log);
}

TEST_F(FtpTransportWin, DownloadsThatCannotStartAtTheOffsetSayWhy) {
  FtpTransport transport;
  ASSERT_EQ(Open(transport), kOk);
  const std::string log = AllBytes();
  const auto size = static_cast<std::int64_t>(log.size());
  const std::string name = Name("play1.log");
  WriteFile(OnServer(name).string(), log);
  WriteFile("play1.log", log + log);  // the log on the server shrank below the local copy
  WriteFile("short.log", "short");
  struct Case {
    const char* label;
    std::string remote;
    std::int64_t offset;
    std::string local;
    FtpStatus expected;
  };
  const std::vector<Case> cases = {
      {"past the end", name, size + 1, "play1.log", FtpStatus::kRangeRefused},
      {"far past the end", name, size * 2, "play1.log", FtpStatus::kRangeRefused},
      {"a missing file", Name("play2.log"), 0, "play1.log", FtpStatus::kNoSuchFile},
      {"a missing file from an offset", Name("play2.log"), 10, "play1.log",
       FtpStatus::kNoSuchFile},
      {"a negative offset", name, -1, "play1.log", FtpStatus::kLocalFileError},
      {"a local copy shorter than the offset", name, 100, "short.log",
       FtpStatus::kLocalFileError},
      {"no local copy", name, 0, "absent.log", FtpStatus::kLocalFileError},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    if (row.local == "play1.log") {
      std::string bytes = "left over";
      EXPECT_EQ(transport.GetFrom(row.remote, row.offset, bytes, kNoLimit).status, row.expected);
      EXPECT_EQ(bytes, "");
    }
    WriteFile("play1.log.new", "an old staging file");
    EXPECT_EQ(transport.GetFromInto(row.remote, row.offset, row.local, "play1.log.new").status,
              row.expected);
    EXPECT_FALSE(fs::exists("play1.log.new"));
    EXPECT_TRUE(ReadFile("play1.log") == log + log);
  }
  EXPECT_EQ(transport.Get(name, "copy.log"), kOk);
  EXPECT_TRUE(ReadFile("copy.log") == log);
}

TEST_F(FtpTransportWin, TheNewRequestsWorkAfterTheServerClosedTheLogin) {
  const auto idle = ServerFromEnvironment("GRIDCASTER_WIN_FTP_IDLE");
  if (!idle) {
    GTEST_SKIP() << "no FTP server named in GRIDCASTER_WIN_FTP_IDLE";
  }
  FtpTransport transport;
  ASSERT_EQ(transport.Open(kLoopback, kUser, kPassword, idle->port), kOk);
  const std::string name = Name("play1.log");
  WriteFile((idle->folder / name).string(), "kickoff");
  WriteFile("play1.log", "kick");
  const std::vector<std::string> requests = {"stat", "list", "tail", "staged"};
  for (const auto& request : requests) {
    SCOPED_TRACE(request);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    bool worked = false;
    if (request == "stat") {
      platform::RemoteFileInfo info;
      const FtpResult result = transport.Stat(name, info);
      worked = result.ok() && info.size == 7;
      EXPECT_EQ(result, kOk);
    }
    if (request == "list") {
      platform::RemoteListing listing;
      worked = transport.List(listing).ok() &&
               std::any_of(listing.begin(), listing.end(),
                           [&](const auto& entry) { return entry.name == name; });
    }
    if (request == "tail") {
      std::string bytes;
      const FtpResult result = transport.GetFrom(name, 4, bytes, 100);
      worked = result.status == FtpStatus::kNotAvailable || (result.ok() && bytes == "off");
    }
    if (request == "staged") {
      const FtpResult result = transport.GetFromInto(name, 4, "play1.log", "staged.log");
      worked = result.status == FtpStatus::kNotAvailable ||
               (result.ok() && ReadFile("staged.log") == "kickoff");
    }
    EXPECT_TRUE(worked);
  }
}

// ---- telling a refusal from a lost connection and from a silent server

// A server of the broker's that records the commands it receives.
FtpServer::Options Recording(bool readOnly) {
  FtpServer::Options options;
  options.user = kUser;
  options.password = kPassword;
  options.readOnly = readOnly;
  options.recordCommands = true;
  return options;
}

std::ptrdiff_t Count(const std::vector<std::string>& commands, const std::string& word) {
  return std::count(commands.begin(), commands.end(), word);
}

// Two refusals in a row may carry the very same reply text, as a reply that never came
// leaves the last one in place: each is still the server's answer, with its reason. The
// request goes out once, and the login holds.
TEST(FtpTransportWinRefusal, ARefusalStaysARefusalWhenItRepeatsTheLastReply) {
  TempDir local;
  FtpServer server(Recording(true));
  if (!server.running()) {
    GTEST_SKIP() << "no FTP server broker";
  }
  server.Put("here.txt", "here");
  FtpTransport transport;
  ASSERT_EQ(transport.Open(kLoopback, kUser, kPassword, server.port()), kOk);
  WriteFile("local.txt", "local");
  platform::RemoteFileInfo info;
  std::string bytes;
  struct Case {
    const char* label;
    std::function<FtpResult()> run;
    FtpResult expected;
    const char* command;  // sent once for each call
  };
  const std::vector<Case> cases = {
      {"upload", [&] { return transport.Put("local.txt", "here.txt"); }, kRefused, "STOR"},
      {"rename", [&] { return transport.Rename("here.txt", "x.txt"); }, kRefused, "RNFR"},
      {"delete", [&] { return transport.Remove("here.txt"); }, kRefused, "DELE"},
      {"size of a missing name", [&] { return transport.Stat("missing.txt", info); },
       kNoSuchFile, "SIZE"},
      {"tail of a missing name", [&] { return transport.GetFrom("missing.txt", 1, bytes, 9); },
       kNoSuchFile, "SIZE"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    const std::ptrdiff_t before = Count(server.Commands(), row.command);
    EXPECT_EQ(row.run(), row.expected);
    EXPECT_EQ(row.run(), row.expected);
    EXPECT_EQ(Count(server.Commands(), row.command) - before, 2);
  }
  EXPECT_EQ(Count(server.Commands(), "USER"), 1);
  EXPECT_EQ(server.Read("here.txt"), "here");
}

// A server that hangs after the login: the request waits once and times out (Wine gives up
// after its own 30 s, whatever time-out is set). It is neither repeated on a new login nor
// followed by a NOOP, which would only make the program wait again. The next request logs
// in anew.
TEST(FtpTransportWinSilence, ARequestToAServerThatHangsTimesOutOnce) {
  TempDir local;
  FtpServer server(Recording(false));
  if (!server.running()) {
    GTEST_SKIP() << "no FTP server broker";
  }
  server.Put("play1.log", "kickoff");
  FtpTransport transport(platform::FtpTimeouts{5, 2});
  ASSERT_EQ(transport.Open(kLoopback, kUser, kPassword, server.port()), kOk);
  platform::RemoteFileInfo info;
  server.Hang();
  EXPECT_EQ(transport.Stat("play1.log", info), kTimedOut);
  server.StopHanging();
  EXPECT_EQ(transport.Stat("play1.log", info), kOk);
  EXPECT_EQ(info.size, 7);

  const std::vector<std::string> commands = server.Commands();
  ASSERT_EQ(Count(commands, "USER"), 2);
  EXPECT_EQ(Count(commands, "NOOP"), 0);
  const auto secondLogin = std::find(std::find(commands.begin(), commands.end(), "USER") + 1,
                                     commands.end(), "USER");
  // The size is asked in binary mode: its first command, sent once while the server hung.
  EXPECT_EQ(std::count(commands.begin(), secondLogin, "TYPE"), 1);
}

// A name that is not plain is turned down before anything is sent: on a transport that
// never logged in, a request would fail for want of a connection instead.
TEST_F(FtpTransportWin, BadNamesAreTurnedDownWithoutARequest) {
  FtpTransport never;
  WriteFile("local.txt", "local");
  for (const std::string& bad : {std::string("sub/x"), std::string("a:b"), std::string("")}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(never.Get(bad, "local.txt"), kBadName);
    EXPECT_EQ(never.Put("local.txt", bad), kBadName);
    EXPECT_EQ(never.Remove(bad), kBadName);
    EXPECT_EQ(never.Rename(bad, "x.txt"), kBadName);
    EXPECT_EQ(never.Exists(bad), kBadName);
  }
  EXPECT_EQ(never.Exists("x.txt"), kConnectionLost);
}

}  // namespace
