// The WinINet FTP transport against a real FTP server, run under Wine.
//
// A Windows program under Wine cannot start the server and read its port itself, so
// scripts/test-windows starts three servers before the suite and names them in
// GRIDCASTER_WIN_FTP ("port;folder", a normal server), GRIDCASTER_WIN_FTP_IDLE (one
// that closes a connection after one idle second) and GRIDCASTER_WIN_FTP_READ_ONLY (one
// whose account may not write). Without them the cases are skipped.
// The server's folder is a Linux path, reached from Windows through Wine's drive Z:.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ftp_result.h"
#include "platform/ftp_transport.h"
#include "support/ftp_result_print.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::FtpResult;
using platform::FtpStatus;
using platform::FtpTransport;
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
