// The failure screen at start-up, with the real transport's login against real servers: the
// line below the screen tells a server that never answers the login from one that cannot
// be reached at all and from one that refuses the account.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/failure_screen.h"
#include "app/server_info.h"
#include "platform/ftp/ftp_folder.h"
#include "platform/remote_result.h"
#include "support/capture_output.h"
#include "support/ftp_server.h"
#include "support/silent_server.h"
#include "support/temp_dir.h"

namespace {

using platform::FtpAccount;
using platform::FtpFolder;
using platform::FtpTimeouts;
using testsupport::CaptureOutput;
using testsupport::FtpServer;
using testsupport::SilentServer;
using testsupport::TempDir;

constexpr char kLoopback[] = "127.0.0.1";
// Short waits, so that the silent server costs the test a second or two. (The server
// answers a wrong password only after a pause, longer than these waits.)
constexpr FtpTimeouts kShortTimeouts{1, 1};

// The screen's eight lines for this account, then the reason.
std::string Screen(const std::string& reason) {
  return "Unable to connect to server specified in ServerInfo.dat\n"
         "\n"
         "Server: 127.0.0.1\n"
         "Username: fan\n"
         "\n"
         "*Please make sure the server, username, and password are correct.\n"
         "\n"
         "\n" +
         reason + "\n";
}

TEST(FailureScreenLoginTest, EachWayALoginFailsHasItsOwnReason) {
  TempDir cwd;
  FtpServer server;
  ASSERT_TRUE(server.running());
  FtpServer gone;
  ASSERT_TRUE(gone.running());
  gone.Stop();
  SilentServer silent;
  ASSERT_TRUE(silent.listening());
  const std::string password = server.options().password;
  struct Login {
    const char* what;
    int port;
    std::string password;
    std::string reason;
    FtpTimeouts timeouts = {};  // the program's own, but for the silent server
  };
  const std::vector<Login> logins = {
      {"a server that never answers the login", silent.port(), password,                  "The server did not answer in time.", kShortTimeouts},
      {"no server on the port",                 gone.port(),   password,                  "The server could not be reached."},
      {"a wrong password",                      server.port(), password + "x",            "The server refused the user name or password."},
  };
  for (const Login& login : logins) {
    SCOPED_TRACE(login.what);
    FtpFolder folder(login.timeouts);
    const platform::RemoteResult result =
        folder.Open(FtpAccount{kLoopback, server.options().user, login.password, login.port});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(LoginFailureReason(result), login.reason);
    ServerInfo account;
    account.server = kLoopback;
    account.user = server.options().user;
    account.password = login.password;
    EXPECT_EQ(CaptureOutput([&] { PrintFailureScreen(account, result); }), Screen(login.reason));
  }
}

}  // namespace
