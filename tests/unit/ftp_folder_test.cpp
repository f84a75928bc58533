// The server's folder over FTP against real FTP servers, the same cases on every build: why
// each operation failed on a normal account and on a read-only one, logins, names that are
// not plain, binary transfers that replace files at both ends, a server that closed the
// login, one that is not there, one that went silent and one that hangs after the login.
//
// A test under Wine cannot start a Linux server itself: support/ftp_server.h says how it
// gets one; the server's folder is then reached through Wine's drive Z:.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ftp/ftp_folder.h"
#include "platform/remote_result.h"
#include "platform/remote_file.h"
#include "support/remote_result_print.h"
#include "support/ftp_server.h"
#include "support/silent_server.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::RemoteResult;
using platform::RemoteStatus;
using platform::FtpTimeouts;
using platform::FtpFolder;
using testsupport::FtpServer;
using testsupport::ReadFile;
using testsupport::SilentServer;
using testsupport::TempDir;
using testsupport::WriteFile;

constexpr char kLoopback[] = "127.0.0.1";
// Short waits, so that a silent server costs a test a second or two.
constexpr FtpTimeouts kShortTimeouts{1, 1};

const RemoteResult kOk = RemoteResult::Success();
const RemoteResult kNoSuchFile = RemoteResult::Failure(RemoteStatus::kNoSuchFile, 550);
const RemoteResult kRefused = RemoteResult::Failure(RemoteStatus::kRefused, 550);
const RemoteResult kLoginRefused = RemoteResult::Failure(RemoteStatus::kRefused, 530);
const RemoteResult kConnectionLost = RemoteResult::Failure(RemoteStatus::kConnectionLost);
const RemoteResult kTimedOut = RemoteResult::Failure(RemoteStatus::kTimedOut);
const RemoteResult kBadName = RemoteResult::Failure(RemoteStatus::kBadName);
const RemoteResult kLocalFileError = RemoteResult::Failure(RemoteStatus::kLocalFileError);

#define REQUIRE_SERVER(server)                                             \
  do {                                                                     \
    if (!(server).running() && testsupport::NoServerBroker()) {            \
      GTEST_SKIP() << "no broker of test servers (GRIDCASTER_WIN_FTP_BROKER)"; \
    }                                                                      \
    ASSERT_TRUE((server).running());                                       \
  } while (false)

FtpServer::Options ReadOnly() {
  FtpServer::Options options;
  options.readOnly = true;
  return options;
}

// Every byte value, line ends of both kinds and the old end-of-file mark: a text-mode
// transfer anywhere would change some of them.
std::string AllBytes() {
  std::string bytes;
  for (int repeat = 0; repeat < 300; ++repeat) {
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
    bytes += "\r\n\n\x1a";
  }
  return bytes;
}

// The files in the current directory, sorted, to see that no temporary file is left.
std::vector<std::string> LocalNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::current_path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

RemoteResult OpenOn(FtpFolder& transport, const FtpServer& server) {
  return transport.Open(testsupport::AccountOf(server));
}

// Whether the server holds a file of that name, as the folder tells it.
RemoteResult Exists(FtpFolder& transport, const std::string& name) {
  platform::RemoteFileInfo info;
  return transport.Stat(name, info);
}

// ---- why each operation failed

// A normal account and a read-only one, each with a transport logged in to it. Every case
// starts with the files "here.txt" on both servers, a folder "folder" on both, and a local
// file "local.txt".
class FtpReasonsTest : public ::testing::Test {
 protected:
  FtpReasonsTest() : readOnly_(ReadOnly()) {}

  void SetUp() override {
    REQUIRE_SERVER(normal_);
    REQUIRE_SERVER(readOnly_);
    ASSERT_EQ(OpenOn(normalLink_, normal_), kOk);
    ASSERT_EQ(OpenOn(readOnlyLink_, readOnly_), kOk);
  }

  void Lay() {
    for (FtpServer* server : {&normal_, &readOnly_}) {
      server->Put("here.txt", "here");
      fs::create_directories(server->root() / "folder");
    }
    WriteFile("local.txt", "local");
  }

  TempDir cwd_;
  FtpServer normal_;
  FtpServer readOnly_;
  FtpFolder normalLink_;
  FtpFolder readOnlyLink_;
};

struct Case {
  const char* label;
  std::function<RemoteResult(FtpFolder& normal, FtpFolder& readOnly)> run;
  RemoteResult expected;
};

TEST_F(FtpReasonsTest, EachOperationSaysWhyItFailed) {
  const std::vector<Case> cases = {
      {"download", [](FtpFolder& t, FtpFolder&) { return t.ReadWhole("here.txt", "got.txt"); },
       kOk},
      {"upload", [](FtpFolder& t, FtpFolder&) { return t.Write("local.txt", "up.txt"); },
       kOk},
      {"delete", [](FtpFolder& t, FtpFolder&) { return t.Delete("here.txt"); }, kOk},
      {"rename", [](FtpFolder& t, FtpFolder&) { return t.Rename("here.txt", "moved.txt"); },
       kOk},
      {"existence", [](FtpFolder& t, FtpFolder&) { return Exists(t, "here.txt"); }, kOk},

      {"download of a missing name",
       [](FtpFolder& t, FtpFolder&) { return t.ReadWhole("missing.txt", "local.txt"); },
       kNoSuchFile},
      {"delete of a missing name",
       [](FtpFolder& t, FtpFolder&) { return t.Delete("missing.txt"); }, kNoSuchFile},
      {"rename of a missing name",
       [](FtpFolder& t, FtpFolder&) { return t.Rename("missing.txt", "x.txt"); },
       kNoSuchFile},
      {"existence of a missing name",
       [](FtpFolder& t, FtpFolder&) { return Exists(t, "missing.txt"); }, kNoSuchFile},
      {"existence of a folder", [](FtpFolder& t, FtpFolder&) { return Exists(t, "folder"); },
       kNoSuchFile},
      {"download of a folder",
       [](FtpFolder& t, FtpFolder&) { return t.ReadWhole("folder", "local.txt"); }, kNoSuchFile},
      {"upload over a folder",
       [](FtpFolder& t, FtpFolder&) { return t.Write("local.txt", "folder"); }, kRefused},

      {"upload on a read-only account",
       [](FtpFolder&, FtpFolder& r) { return r.Write("local.txt", "up.txt"); }, kRefused},
      {"delete on a read-only account",
       [](FtpFolder&, FtpFolder& r) { return r.Delete("here.txt"); }, kRefused},
      {"rename on a read-only account",
       [](FtpFolder&, FtpFolder& r) { return r.Rename("here.txt", "moved.txt"); },
       kRefused},
      {"delete of a missing name on a read-only account",
       [](FtpFolder&, FtpFolder& r) { return r.Delete("missing.txt"); }, kNoSuchFile},
      {"download on a read-only account",
       [](FtpFolder&, FtpFolder& r) { return r.ReadWhole("here.txt", "got.txt"); }, kOk},

      {"upload of a missing local file",
       [](FtpFolder& t, FtpFolder&) { return t.Write("absent.txt", "up.txt"); },
       kLocalFileError},
      {"upload of a local folder",
       [](FtpFolder& t, FtpFolder&) {
         fs::create_directory("local-folder");
         return t.Write("local-folder", "up.txt");
       },
       kLocalFileError},
      {"download onto a local folder",
       [](FtpFolder& t, FtpFolder&) {
         fs::create_directory("local-folder");
         return t.ReadWhole("here.txt", "local-folder");
       },
       kLocalFileError},
      {"upload after the local failures",
       [](FtpFolder& t, FtpFolder&) { return t.Write("local.txt", "up.txt"); }, kOk},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    Lay();
    EXPECT_EQ(row.run(normalLink_, readOnlyLink_), row.expected);
    // Nothing is left behind in the current directory, and the local file is whole.
    EXPECT_EQ(ReadFile("local.txt"), "local");
    for (const std::string& name : LocalNames()) {
      EXPECT_NE(name.front(), '.') << name;
    }
    std::error_code ignored;
    fs::remove_all("local-folder", ignored);
    fs::remove("got.txt", ignored);
  }
  EXPECT_EQ(readOnly_.Read("here.txt"), "here");
  EXPECT_FALSE(readOnly_.Has("up.txt"));
}

// ---- logins

TEST(FtpLoginReasonsTest, OpenSaysWhyTheLoginFailed) {
  TempDir cwd;
  FtpServer server;
  REQUIRE_SERVER(server);
  FtpServer gone;
  ASSERT_TRUE(gone.running());
  gone.Stop();
  SilentServer silent;
  ASSERT_TRUE(silent.listening());
  // A server full of connections answers the greeting with 421 and closes: that is the
  // server's answer, not a silence.
  FtpServer::Options fullOptions;
  fullOptions.maxConnections = 1;  // the listener alone fills it
  FtpServer full(fullOptions);
  ASSERT_TRUE(full.running());
  const std::string& user = server.options().user;
  const std::string& password = server.options().password;
  struct Login {
    const char* label;
    std::string host, user, password;
    int port;
    RemoteResult expected;
    FtpTimeouts timeouts = {};
    std::string words = "";  // what the server said, where it said something
  };
  const std::vector<Login> logins = {
      {"the right account", kLoopback, user, password, server.port(), kOk},
      {"the right account by host name", "localhost", user, password, server.port(), kOk},
      {"a wrong password", kLoopback, user, password + "x", server.port(), kLoginRefused, {},
       "530 Authentication failed."},
      {"an unknown user", kLoopback, "nobody", password, server.port(), kLoginRefused, {},
       "530 Authentication failed."},
      {"a server full of connections", kLoopback, user, password, full.port(),
       RemoteResult::Failure(RemoteStatus::kConnectionLost, 421), {},
       "421 Too many connections. Service temporarily unavailable."},
      {"no server on the port", kLoopback, user, password, gone.port(), kConnectionLost},
      {"a server that never answers", kLoopback, user, password, silent.port(), kTimedOut,
       kShortTimeouts},
      {"a server text that is no host", "ftp://127.0.0.1", user, password, server.port(),
       kBadName},
      {"a port out of range", kLoopback, user, password, 65536, kBadName},
  };
  for (const Login& login : logins) {
    SCOPED_TRACE(login.label);
    FtpFolder transport(login.timeouts);
    const RemoteResult result = transport.Open({login.host, login.user, login.password, login.port});
    EXPECT_EQ(result, login.expected);
    EXPECT_EQ(result.message, login.words);
    // Without a login no request is made and nothing is touched; with one, the server
    // answers.
    WriteFile("local.txt", "local");
    const RemoteResult afterwards = login.expected.ok() ? kOk : kConnectionLost;
    EXPECT_EQ(transport.Write("local.txt", "up.txt"), afterwards);
    EXPECT_EQ(transport.ReadWhole("up.txt", "local.txt"), afterwards);
    EXPECT_EQ(Exists(transport, "up.txt"), afterwards);
    EXPECT_EQ(ReadFile("local.txt"), "local");
    std::error_code ignored;
    fs::remove(server.root() / "up.txt", ignored);
  }
}

TEST(FtpLoginReasonsTest, ServerWordsThatAreNotAHostAreRefused) {
  TempDir cwd;
  FtpServer server;
  REQUIRE_SERVER(server);
  const std::vector<std::string> words = {
      "",
      "ftp://127.0.0.1",
      "127.0.0.1/",
      "127.0.0.1/sub",
      "fan:pw@127.0.0.1",
      "127.0.0.1:" + std::to_string(server.port()),
      " 127.0.0.1",
      "127.0.0.1\r\nUSER other",
      "127.0.0.1?x",
      "-127.0.0.1",
      "local host",
      std::string(300, 'a'),
  };
  for (const auto& word : words) {
    SCOPED_TRACE(word);
    FtpFolder transport;
    EXPECT_EQ(transport.Open({word, server.options().user, server.options().password,
                              server.port()}),
              kBadName);
  }
}

// ---- names

// A name that is not plain is turned down before anything is sent: on a transport that
// never logged in, a request would fail for want of a connection instead.
TEST(FtpNamesTest, BadNamesAreTurnedDownWithoutARequest) {
  TempDir cwd;
  FtpFolder never;
  WriteFile("local.txt", "local");
  for (const std::string& bad : {std::string("sub/x"), std::string(".."), std::string(""),
                                 std::string("a:b"), std::string("x\r\nDELE here.txt")}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(never.ReadWhole(bad, "local.txt"), kBadName);
    EXPECT_EQ(never.ReadWhole("here.txt", bad), kBadName);
    EXPECT_EQ(never.Write("local.txt", bad), kBadName);
    EXPECT_EQ(never.Write(bad, "up.txt"), kBadName);
    EXPECT_EQ(never.Delete(bad), kBadName);
    EXPECT_EQ(never.Rename(bad, "x.txt"), kBadName);
    EXPECT_EQ(never.Rename("here.txt", bad), kBadName);
    EXPECT_EQ(Exists(never, bad), kBadName);
  }
  EXPECT_EQ(Exists(never, "here.txt"), kConnectionLost);
}

// On a logged-in transport, a name that could leave the folder, name another drive or end
// the command line early changes nothing at either end. Windows' file names hold fewer
// characters: a local name with one of those is refused there alone.
TEST(FtpNamesTest, NamesThatAreNotPlainFileNamesAreRefused) {
  TempDir cwd;
  FtpServer server;
  REQUIRE_SERVER(server);
  FtpFolder transport;
  ASSERT_EQ(OpenOn(transport, server), kOk);
  server.Put("kept.txt", "kept");
  WriteFile("local.txt", "local");
  const std::vector<std::string> names = {"",  ".",  "..",   "sub/x", "..\\x", "C:x",
                                          "kept.txt\r\nDELE x", std::string("nul\0byte", 8)};
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(transport.Write("local.txt", name), kBadName);
    EXPECT_EQ(transport.Write(name, "up.txt"), kBadName);
    EXPECT_EQ(transport.ReadWhole(name, "local.txt"), kBadName);
    EXPECT_EQ(transport.ReadWhole("kept.txt", name), kBadName);
    EXPECT_EQ(transport.Delete(name), kBadName);
    EXPECT_EQ(transport.Rename(name, "other.txt"), kBadName);
    EXPECT_EQ(Exists(transport, name), kBadName);
  }
#ifdef _WIN32
  // Local names only: the server may hold such names.
  for (const char* local : {"*", "a?", "a<b", "a|b", "a\"b"}) {
    SCOPED_TRACE(local);
    EXPECT_EQ(transport.ReadWhole("kept.txt", local), kBadName);
    EXPECT_EQ(transport.Write(local, "up.txt"), kBadName);
  }
#endif
  EXPECT_EQ(transport.Rename("kept.txt", "sub/x"), kBadName);
  EXPECT_EQ(server.Read("kept.txt"), "kept");
  EXPECT_EQ(ReadFile("local.txt"), "local");
  EXPECT_EQ(LocalNames(), std::vector<std::string>{"local.txt"});
}

// ---- transfers

TEST(FtpTransfersTest, TransfersAreBinaryAndReplaceFilesAtBothEnds) {
  TempDir cwd;
  FtpServer server;
  REQUIRE_SERVER(server);
  FtpFolder transport;
  ASSERT_EQ(OpenOn(transport, server), kOk);
  const std::string bytes = AllBytes();
  server.Put("remote.bin", "old remote content that is longer");
  WriteFile("up.bin", bytes);
  EXPECT_EQ(transport.Write("up.bin", "remote.bin"), kOk);
  EXPECT_EQ(server.Read("remote.bin"), bytes);

  WriteFile("down.bin", "old local content that is longer than nothing");
  EXPECT_EQ(transport.ReadWhole("remote.bin", "down.bin"), kOk);
  EXPECT_EQ(ReadFile("down.bin"), bytes);

  server.Put("empty.bin", "");
  EXPECT_EQ(transport.ReadWhole("empty.bin", "down.bin"), kOk);
  EXPECT_EQ(ReadFile("down.bin"), "");
  EXPECT_EQ(LocalNames(), (std::vector<std::string>{"down.bin", "up.bin"}));
}

TEST(FtpTransfersTest, AFailedDownloadKeepsTheLocalCopyAndLeavesNoTemporaryFile) {
  TempDir cwd;
  FtpServer server;
  REQUIRE_SERVER(server);
  FtpFolder transport;
  ASSERT_EQ(OpenOn(transport, server), kOk);
  WriteFile("play7.log", "the local copy");
  EXPECT_EQ(transport.ReadWhole("missing.log", "play7.log"), kNoSuchFile);
  EXPECT_EQ(ReadFile("play7.log"), "the local copy");
  EXPECT_EQ(transport.ReadWhole("missing.log", "absent.log"), kNoSuchFile);
  EXPECT_FALSE(fs::exists("absent.log"));
  EXPECT_EQ(LocalNames(), std::vector<std::string>{"play7.log"});
}

TEST(FtpTransfersTest, UploadOfAMissingLocalFileFailsWithoutReachingTheServer) {
  TempDir cwd;
  FtpServer server;
  REQUIRE_SERVER(server);
  FtpFolder transport;
  ASSERT_EQ(OpenOn(transport, server), kOk);
  server.Put("kept.txt", "kept");
  EXPECT_EQ(transport.Write("no-such-file.txt", "kept.txt"), kLocalFileError);
  EXPECT_EQ(server.Read("kept.txt"), "kept");
}

TEST(FtpTransfersTest, RemovesRenamesAndFindsRemoteFiles) {
  TempDir cwd;
  FtpServer server;
  REQUIRE_SERVER(server);
  FtpFolder transport;
  ASSERT_EQ(OpenOn(transport, server), kOk);
  server.Put("a.txt", "new");
  server.Put("b.txt", "old");
  fs::create_directory(server.root() / "folder");

  EXPECT_EQ(Exists(transport, "a.txt"), kOk);
  EXPECT_EQ(Exists(transport, "missing.txt"), kNoSuchFile);
  EXPECT_EQ(Exists(transport, "folder"), kNoSuchFile);

  EXPECT_EQ(transport.Rename("a.txt", "b.txt"), kOk);
  EXPECT_EQ(server.Read("b.txt"), "new");
  EXPECT_FALSE(server.Has("a.txt"));
  EXPECT_EQ(transport.Rename("a.txt", "c.txt"), kNoSuchFile);

  EXPECT_EQ(transport.Delete("b.txt"), kOk);
  EXPECT_FALSE(server.Has("b.txt"));
  EXPECT_EQ(transport.Delete("b.txt"), kNoSuchFile);
  // The connection still serves after the refusals.
  WriteFile("after.txt", "after");
  EXPECT_EQ(transport.Write("after.txt", "after.txt"), kOk);
}

// ---- a server that closed the login, went away, fell silent or hangs

TEST(FtpConnectionTest, ALoginThatTheServerClosedIsRenewedForTheNextRequest) {
  TempDir cwd;
  FtpServer::Options options;
  options.idleTimeoutSeconds = 1;
  FtpServer server(options);
  REQUIRE_SERVER(server);
  FtpFolder transport;
  ASSERT_EQ(OpenOn(transport, server), kOk);
  WriteFile("games.txt", "1\n");
  EXPECT_EQ(transport.Write("games.txt", "games.txt"), kOk);
  // The server ends every connection that was idle for a second.
  const std::vector<std::string> requests = {"put", "get", "exists", "remove"};
  for (const auto& request : requests) {
    SCOPED_TRACE(request);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    RemoteResult result = kBadName;
    if (request == "put") result = transport.Write("games.txt", "games.txt");
    if (request == "get") result = transport.ReadWhole("games.txt", "copy.txt");
    if (request == "exists") result = Exists(transport, "games.txt");
    if (request == "remove") result = transport.Delete("games.txt");
    EXPECT_EQ(result, kOk);
  }
  EXPECT_EQ(ReadFile("copy.txt"), "1\n");
  EXPECT_FALSE(server.Has("games.txt"));
}

// A server that allows active data connections only: mode=auto turns to them once passive
// is refused, mode=active uses them from the start, and mode=passive fails with the
// server's refusal.
TEST(FtpConnectionTest, OnlyActiveDataConnectionsServeAutoAndActiveButNotPassive) {
  const struct {
    platform::DataMode mode;
    bool works;
  } cases[] = {
      {platform::DataMode::kAuto, true},
      {platform::DataMode::kActive, true},
      {platform::DataMode::kPassive, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    TempDir cwd;
    FtpServer::Options options;
    options.passive = false;
    options.recordCommands = true;
    FtpServer server(options);
    REQUIRE_SERVER(server);
    server.Put("play3.log", "Kickoff.\r\n");
    FtpFolder transport;
    platform::FtpAccount account = testsupport::AccountOf(server);
    account.mode = c.mode;
    ASSERT_EQ(transport.Open(account), kOk);
    WriteFile("games.txt", "3\n");
    const RemoteResult wrote = transport.Write("games.txt", "games.txt");
    const RemoteResult read = transport.ReadWhole("play3.log", "play3.log");
    if (c.works) {
      EXPECT_EQ(wrote, kOk);
      EXPECT_EQ(read, kOk);
      EXPECT_EQ(server.Read("games.txt"), "3\n");
      EXPECT_EQ(ReadFile("play3.log"), "Kickoff.\r\n");
      const std::vector<std::string> commands = server.Commands();
      EXPECT_TRUE(std::count(commands.begin(), commands.end(), "EPRT") +
                      std::count(commands.begin(), commands.end(), "PORT") >= 2);
    } else {
      EXPECT_FALSE(wrote.ok());
      EXPECT_FALSE(read.ok());
      EXPECT_FALSE(server.Has("games.txt"));
    }
  }
}

// After a refusal (a reply of 550) the next failure tells its own reason, not the old reply.
TEST(FtpConnectionTest, AServerThatWentAwayIsAConnectionLost) {
  TempDir cwd;
  FtpServer server;
  REQUIRE_SERVER(server);
  FtpFolder transport;
  ASSERT_EQ(OpenOn(transport, server), kOk);
  EXPECT_EQ(transport.ReadWhole("missing.txt", "missing.txt"), kNoSuchFile);
  server.Stop();
  EXPECT_EQ(transport.ReadWhole("missing.txt", "missing.txt"), kConnectionLost);
  WriteFile("local.txt", "local");
  EXPECT_EQ(transport.Write("local.txt", "up.txt"), kConnectionLost);
  EXPECT_EQ(transport.Delete("missing.txt"), kConnectionLost);
}

// The server ends and another process takes its port without ever answering: the request
// times out, and the local copy stays.
TEST(FtpConnectionTest, AServerThatFellSilentAfterTheLoginTimesOut) {
  TempDir cwd;
  FtpServer server;
  REQUIRE_SERVER(server);
  // Two seconds: the download before the silence makes a passive data connection, which a
  // loaded machine's server may take more than a second to answer.
  FtpFolder transport(FtpTimeouts{2, 2});
  ASSERT_EQ(OpenOn(transport, server), kOk);
  server.Put("play1.log", "kickoff");
  ASSERT_EQ(transport.ReadWhole("play1.log", "play1.log"), kOk);
  server.Stop();
  SilentServer silent(server.port());
  ASSERT_TRUE(silent.listening());
  EXPECT_EQ(transport.ReadWhole("play1.log", "play1.log"), kTimedOut);
  EXPECT_EQ(ReadFile("play1.log"), "kickoff");
  EXPECT_EQ(Exists(transport, "play1.log"), kTimedOut);
}

// A server of its own that records the commands it receives.
FtpServer::Options Recording(bool readOnly) {
  FtpServer::Options options;
  options.readOnly = readOnly;
  options.recordCommands = true;
  return options;
}

std::ptrdiff_t Count(const std::vector<std::string>& commands, const std::string& word) {
  return std::count(commands.begin(), commands.end(), word);
}

// Two refusals in a row carry the very same reply: each is still the server's answer, with
// its reason. The request goes out once a call, and the login holds (libcurl ends the
// connection after a refused command of the folder's own, RNFR or DELE, as an upload's
// deletion of its staging file is: the next request logs in anew).
TEST(FtpConnectionTest, ARefusalStaysARefusalWhenItRepeatsTheLastReply) {
  TempDir cwd;
  FtpServer server(Recording(true));
  REQUIRE_SERVER(server);
  server.Put("here.txt", "here");
  FtpFolder transport;
  ASSERT_EQ(OpenOn(transport, server), kOk);
  WriteFile("local.txt", "local");
  platform::RemoteFileInfo info;
  std::string bytes;
  struct Refusal {
    const char* label;
    std::function<RemoteResult()> run;
    RemoteResult expected;
    const char* command;  // sent once for each call
    bool keepsLogin;
  };
  const std::vector<Refusal> cases = {
      {"upload", [&] { return transport.Write("local.txt", "here.txt"); }, kRefused, "STOR", false},
      {"time of a missing name", [&] { return transport.Stat("missing.txt", info); },
       kNoSuchFile, "MDTM", true},
      {"tail of a missing name", [&] { return transport.ReadFrom("missing.txt", 1, bytes, 9); },
       kNoSuchFile, "SIZE", true},
      {"rename", [&] { return transport.Rename("here.txt", "x.txt"); }, kRefused, "RNFR", false},
      {"delete", [&] { return transport.Delete("here.txt"); }, kRefused, "DELE", false},
  };
  for (const Refusal& row : cases) {
    SCOPED_TRACE(row.label);
    const std::ptrdiff_t before = Count(server.Commands(), row.command);
    const std::ptrdiff_t loginsBefore = Count(server.Commands(), "USER");
    EXPECT_EQ(row.run(), row.expected);
    EXPECT_EQ(row.run(), row.expected);
    EXPECT_EQ(Count(server.Commands(), row.command) - before, 2);
    if (row.keepsLogin) {
      EXPECT_EQ(Count(server.Commands(), "USER"), loginsBefore);
    }
  }
  EXPECT_EQ(server.Read("here.txt"), "here");
}

// A server that hangs after the login: the request waits once and times out. It is not
// repeated on a new login, which would only make the program wait again; the next request
// logs in anew.
TEST(FtpConnectionTest, ARequestToAServerThatHangsTimesOutOnce) {
  TempDir cwd;
  FtpServer server(Recording(false));
  REQUIRE_SERVER(server);
  server.Put("play1.log", "kickoff");
  FtpFolder transport(FtpTimeouts{5, 2});
  ASSERT_EQ(OpenOn(transport, server), kOk);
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
  // The time is asked first, once, while the server hung.
  EXPECT_EQ(std::count(commands.begin(), secondLogin, "MDTM"), 1);
}

// A spectator's refresh logs in anew, asks the log's stamp and reads what it gained: the
// size is asked once (the ranged read takes the one the stamp told), and a server that took
// the first login without TLS is not asked for TLS at the logins after it. A read that
// follows no stamp of its file still has its offset checked.
TEST(FtpConnectionTest, ARefreshAsksTheSizeOnceAndAPlainServerForTlsOnce) {
  TempDir cwd;
  FtpServer server(Recording(false));
  REQUIRE_SERVER(server);
  std::string log = "kickoff";
  server.Put("play1.log", log);
  FtpFolder transport;
  ASSERT_EQ(OpenOn(transport, server), kOk);
  transport.Rest();
  for (int refresh = 1; refresh <= 2; ++refresh) {
    SCOPED_TRACE(refresh);
    log += " play " + std::to_string(refresh);
    server.Put("play1.log", log);
    const std::vector<std::string> before = server.Commands();
    platform::RemoteFileInfo info;
    ASSERT_EQ(transport.Stat("play1.log", info), kOk);
    ASSERT_EQ(info.size, static_cast<std::int64_t>(log.size()));
    std::string bytes;
    ASSERT_EQ(transport.ReadFrom("play1.log", 4, bytes, 100), kOk);
    EXPECT_EQ(bytes, log.substr(4));
    transport.Rest();
    const std::vector<std::string> all = server.Commands();
    const std::vector<std::string> commands(all.begin() + static_cast<std::ptrdiff_t>(before.size()),
                                            all.end());
    EXPECT_EQ(Count(commands, "USER"), 1);
    EXPECT_EQ(Count(commands, "SIZE"), 1);  // the stamp's: the read asks none of its own
    EXPECT_EQ(Count(commands, "AUTH"), 0);
  }
  const std::ptrdiff_t sizesBefore = Count(server.Commands(), "SIZE");
  std::string bytes;
  EXPECT_EQ(transport.ReadFrom("play1.log", 999, bytes, 100).status, RemoteStatus::kRangeRefused);
  EXPECT_EQ(Count(server.Commands(), "SIZE") - sizesBefore, 1);
}

}  // namespace
