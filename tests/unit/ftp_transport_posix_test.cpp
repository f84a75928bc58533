// Why an FTP operation failed, as the libcurl transport tells it, against real FTP servers:
// a normal account, a read-only one, a server that is not there and one that has gone
// silent.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/ftp_result.h"
#include "platform/ftp_transport.h"
#include "support/ftp_result_print.h"
#include "support/ftp_server.h"
#include "support/silent_server.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::FtpResult;
using platform::FtpStatus;
using platform::FtpTimeouts;
using platform::FtpTransport;
using testsupport::FtpServer;
using testsupport::ReadFile;
using testsupport::SilentServer;
using testsupport::TempDir;
using testsupport::WriteFile;

constexpr char kLoopback[] = "127.0.0.1";
// Short waits, so that a silent server costs a test a second or two.
constexpr FtpTimeouts kShortTimeouts{1, 1};

const FtpResult kOk = FtpResult::Success();
// This and kRefused both carry reply code 550, so the code alone cannot tell a missing file from a
// refusal; the status has to.
const FtpResult kNoSuchFile = FtpResult::Failure(FtpStatus::kNoSuchFile, 550);
const FtpResult kRefused = FtpResult::Failure(FtpStatus::kRefused, 550);
// A refused login has the same status as a refused request and differs in the reply code, 530
// instead of 550.
const FtpResult kLoginRefused = FtpResult::Failure(FtpStatus::kRefused, 530);
// This failure and the three below are built without a reply code: no answer from the server
// stands behind them.
const FtpResult kConnectionLost = FtpResult::Failure(FtpStatus::kConnectionLost);
const FtpResult kTimedOut = FtpResult::Failure(FtpStatus::kTimedOut);
const FtpResult kBadName = FtpResult::Failure(FtpStatus::kBadName);
const FtpResult kLocalFileError = FtpResult::Failure(FtpStatus::kLocalFileError);

// Builds the options in a function so that the fixture can pass them in its initializer list.
// Everything but readOnly keeps its default.
FtpServer::Options ReadOnly() {
  FtpServer::Options options;
  options.readOnly = true;
  return options;
}

std::vector<std::string> LocalNames() {
  std::vector<std::string> names;
  // The iterator leaves out "." and "..", so a name with a leading dot is a real entry. The
  // implicit conversion from path to std::string works only where paths hold plain char, as on
  // POSIX.
  for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
  return names;
}

// A normal account and a read-only one, each with a transport logged in to it. Every case
// starts with the files "here.txt" on both servers, a folder "folder" on both, and a local
// file "local.txt".
class FtpReasonsTest : public ::testing::Test {
 protected:
  FtpReasonsTest() : readOnly_(ReadOnly()) {}

  // A failed ASSERT here keeps the test body from running, so the bodies can rely on two live
  // logins. The servers are checked first because Open needs their ports.
  void SetUp() override {
    ASSERT_TRUE(normal_.running());
    ASSERT_TRUE(readOnly_.running());
    ASSERT_EQ(Open(normalLink_, normal_), kOk);
    ASSERT_EQ(Open(readOnlyLink_, readOnly_), kOk);
  }

  static FtpResult Open(FtpTransport& transport, const FtpServer& server) {
    return transport.Open(kLoopback, server.options().user, server.options().password,
                          server.port());
  }

  // SetUp does not call this; each test must. It is meant to be repeated, since rows delete or
  // rename "here.txt", and create_directories accepts a folder that is already there. The files
  // are laid through the server objects and not through a transport, so the read-only account is
  // not in the way.
  void Lay() {
    for (FtpServer* server : {&normal_, &readOnly_}) {
      server->Put("here.txt", "here");
      fs::create_directories(server->root() / "folder");
    }
    WriteFile("local.txt", "local");
  }

  // Members are destroyed in reverse order, so the transports go while their servers still exist,
  // and the temporary folder goes last. Keep this order when adding members.
  TempDir cwd_;
  FtpServer normal_;
  FtpServer readOnly_;
  FtpTransport normalLink_;
  FtpTransport readOnlyLink_;
};

// One row of the table below. The function gets both transports and uses the one its account calls
// for, so the lambdas need no captures.
struct Case {
  const char* label;
  std::function<FtpResult(FtpTransport& normal, FtpTransport& readOnly)> run;
  FtpResult expected;
};

TEST_F(FtpReasonsTest, EachOperationSaysWhyItFailed) {
  // The failing downloads aim at "local.txt" so that the check after each row shows a failed
  // download leaves the old file whole; the successful ones write "got.txt". On the read-only
  // account a missing name must still give kNoSuchFile: the absence of the file outranks the lack
  // of permission.
  const std::vector<Case> cases = {
      {"download", [](FtpTransport& t, FtpTransport&) { return t.Get("here.txt", "got.txt"); },
       kOk},
      {"upload", [](FtpTransport& t, FtpTransport&) { return t.Put("local.txt", "up.txt"); },
       kOk},
      {"delete", [](FtpTransport& t, FtpTransport&) { return t.Remove("here.txt"); }, kOk},
      {"rename", [](FtpTransport& t, FtpTransport&) { return t.Rename("here.txt", "moved.txt"); },
       kOk},
      {"existence", [](FtpTransport& t, FtpTransport&) { return t.Exists("here.txt"); }, kOk},

      {"download of a missing name",
       [](FtpTransport& t, FtpTransport&) { return t.Get("missing.txt", "local.txt"); },
       kNoSuchFile},
      {"delete of a missing name",
       [](FtpTransport& t, FtpTransport&) { return t.Remove("missing.txt"); }, kNoSuchFile},
      {"rename of a missing name",
       [](FtpTransport& t, FtpTransport&) { return t.Rename("missing.txt", "x.txt"); },
       kNoSuchFile},
      {"existence of a missing name",
       [](FtpTransport& t, FtpTransport&) { return t.Exists("missing.txt"); }, kNoSuchFile},
      {"existence of a folder", [](FtpTransport& t, FtpTransport&) { return t.Exists("folder"); },
       kNoSuchFile},
      {"download of a folder",
       [](FtpTransport& t, FtpTransport&) { return t.Get("folder", "local.txt"); }, kNoSuchFile},
      {"upload over a folder",
       [](FtpTransport& t, FtpTransport&) { return t.Put("local.txt", "folder"); }, kRefused},

      {"upload on a read-only account",
       [](FtpTransport&, FtpTransport& r) { return r.Put("local.txt", "up.txt"); }, kRefused},
      {"delete on a read-only account",
       [](FtpTransport&, FtpTransport& r) { return r.Remove("here.txt"); }, kRefused},
      {"rename on a read-only account",
       [](FtpTransport&, FtpTransport& r) { return r.Rename("here.txt", "moved.txt"); },
       kRefused},
      {"delete of a missing name on a read-only account",
       [](FtpTransport&, FtpTransport& r) { return r.Remove("missing.txt"); }, kNoSuchFile},
      {"download on a read-only account",
       [](FtpTransport&, FtpTransport& r) { return r.Get("here.txt", "got.txt"); }, kOk},

      {"upload of a missing local file",
       [](FtpTransport& t, FtpTransport&) { return t.Put("absent.txt", "up.txt"); },
       kLocalFileError},
      {"upload of a local folder",
       [](FtpTransport& t, FtpTransport&) {
         fs::create_directory("local-folder");
         // On Linux a folder can be opened for reading and fails only when it is read, so this is
         // a different path from the absent file above. Both must end as a local error.
         return t.Put("local-folder", "up.txt");
       },
       kLocalFileError},
      {"download onto a local folder",
       [](FtpTransport& t, FtpTransport&) {
         fs::create_directory("local-folder");
         // The remote file exists and can be read, so only the local end can make this fail.
         return t.Get("here.txt", "local-folder");
       },
       kLocalFileError},
  };
  // All rows share the two logins made in SetUp, so each failure must also leave its transport fit
  // for the next row.
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    Lay();
    EXPECT_EQ(row.run(normalLink_, readOnlyLink_), row.expected);
    // Nothing is left behind in the current directory, and the local file is whole.
    EXPECT_EQ(ReadFile("local.txt"), "local");
    // A leading dot is taken as the mark of a leftover temporary file, after failed transfers as
    // well as successful ones.
    for (const std::string& name : LocalNames()) {
      EXPECT_NE(name.front(), '.') << name;
    }
    // Both calls accept a path that does not exist, so rows that made neither need no special
    // case.
    fs::remove_all("local-folder");
    fs::remove("got.txt");
  }
  EXPECT_EQ(readOnly_.Read("here.txt"), "here");
  // Lay never touches "up.txt", so this still covers the refused upload although later rows have
  // run since.
  EXPECT_FALSE(readOnly_.Has("up.txt"));
}

// A name that is not plain is turned down before anything is sent: with the server gone,
// a request would fail for the lost connection instead.
TEST_F(FtpReasonsTest, BadNamesAreTurnedDownWithoutARequest) {
  Lay();
  normal_.Stop();
  // The last name holds a line break, which ends an FTP command: sent as it stands, the rest would
  // reach the server as a DELE of its own.
  for (const std::string& bad : {std::string("sub/x"), std::string(".."), std::string(""),
                                 std::string("x\r\nDELE here.txt")}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(normalLink_.Get(bad, "local.txt"), kBadName);
    // Local names are held to the same rule as remote ones, so a bad one gives kBadName and not
    // kLocalFileError.
    EXPECT_EQ(normalLink_.Get("here.txt", bad), kBadName);
    EXPECT_EQ(normalLink_.Put("local.txt", bad), kBadName);
    EXPECT_EQ(normalLink_.Put(bad, "up.txt"), kBadName);
    EXPECT_EQ(normalLink_.Remove(bad), kBadName);
    EXPECT_EQ(normalLink_.Rename(bad, "x.txt"), kBadName);
    EXPECT_EQ(normalLink_.Rename("here.txt", bad), kBadName);
    EXPECT_EQ(normalLink_.Exists(bad), kBadName);
  }
  // The control for the loop: a plain name on the same transport does get as far as the missing
  // server.
  EXPECT_EQ(normalLink_.Exists("here.txt"), kConnectionLost);
}

TEST(FtpLoginReasonsTest, OpenSaysWhyTheLoginFailed) {
  TempDir cwd;
  FtpServer server;
  ASSERT_TRUE(server.running());
  // Started only to obtain a port number, then stopped so that nothing answers there. The port
  // stays readable after Stop.
  FtpServer gone;
  ASSERT_TRUE(gone.running());
  gone.Stop();
  SilentServer silent;
  ASSERT_TRUE(silent.listening());
  const std::string& user = server.options().user;
  const std::string& password = server.options().password;
  struct Login {
    const char* label;
    std::string host, user, password;
    int port;
    FtpResult expected;
    // Comes last and has a default, so only the row with the silent server needs to set it.
    FtpTimeouts timeouts = {};
  };
  // The password with "x" added is wrong whatever the real one is, and 65536 is one above the
  // highest port.
  const std::vector<Login> logins = {
      {"the right account", kLoopback, user, password, server.port(), kOk},
      {"a wrong password", kLoopback, user, password + "x", server.port(), kLoginRefused},
      {"an unknown user", kLoopback, "nobody", password, server.port(), kLoginRefused},
      {"no server on the port", kLoopback, user, password, gone.port(), kConnectionLost},
      {"a server that never answers", kLoopback, user, password, silent.port(), kTimedOut,
       kShortTimeouts},
      {"a server text that is no host", "ftp://127.0.0.1", user, password, server.port(),
       kBadName},
      {"a port out of range", kLoopback, user, password, 65536, kBadName},
  };
  for (const Login& login : logins) {
    SCOPED_TRACE(login.label);
    // A new transport for each row, so no login carries over to the next.
    FtpTransport transport(login.timeouts);
    EXPECT_EQ(transport.Open(login.host, login.user, login.password, login.port),
              login.expected);
    // Without a login no request is made; with one, the server answers.
    WriteFile("local.txt", "local");
    // The reason is told once, by Open. After a wrong password Open gives kLoginRefused with 530,
    // but the Put that follows gives kConnectionLost, as after every other failed login.
    EXPECT_EQ(transport.Put("local.txt", "up.txt"), login.expected.ok() ? kOk : kConnectionLost);
  }
}

// The server ends and another process takes its port without ever answering: the request
// made on the cached connection fails, the second attempt on a new one times out.
TEST(FtpSilenceTest, AServerThatFellSilentAfterTheLoginTimesOut) {
  TempDir cwd;
  FtpServer server;
  ASSERT_TRUE(server.running());
  FtpTransport transport(kShortTimeouts);
  ASSERT_EQ(transport.Open(kLoopback, server.options().user, server.options().password,
                           server.port()),
            kOk);
  server.Put("play1.log", "kickoff");
  // Besides proving the login works, this creates the local copy that the failed download further
  // down must leave alone.
  ASSERT_EQ(transport.Get("play1.log", "play1.log"), kOk);
  // The order matters: the port must be given up before the silent server can listen on it.
  server.Stop();
  SilentServer silent(server.port());
  ASSERT_TRUE(silent.listening());
  EXPECT_EQ(transport.Get("play1.log", "play1.log"), kTimedOut);
  EXPECT_EQ(ReadFile("play1.log"), "kickoff");
  // The earlier time-out does not count as a lost login: the transport tries again and reports the
  // silence again, not kConnectionLost.
  EXPECT_EQ(transport.Exists("play1.log"), kTimedOut);
}

// After a refusal (a reply of 550) the next failure tells its own reason, not the old reply.
TEST(FtpSilenceTest, AServerThatWentAwayIsAConnectionLost) {
  TempDir cwd;
  FtpServer server;
  ASSERT_TRUE(server.running());
  FtpTransport transport;
  ASSERT_EQ(transport.Open(kLoopback, server.options().user, server.options().password,
                           server.port()),
            kOk);
  // Leaves a 550 as the last reply. The same call is made again after the stop, so only the state
  // of the server differs.
  EXPECT_EQ(transport.Get("missing.txt", "missing.txt"), kNoSuchFile);
  server.Stop();
  EXPECT_EQ(transport.Get("missing.txt", "missing.txt"), kConnectionLost);
  // The file must exist, or the upload could fail with kLocalFileError before the connection
  // matters.
  WriteFile("local.txt", "local");
  EXPECT_EQ(transport.Put("local.txt", "up.txt"), kConnectionLost);
  EXPECT_EQ(transport.Remove("missing.txt"), kConnectionLost);
}

}  // namespace
