// The reason line below the failure screen, for every reason a login can fail: each one
// names its own cause.
#include <gtest/gtest.h>

#include <string>

#include "app/failure_screen.h"
#include "platform/ftp_result.h"

namespace {

using platform::FtpResult;
using platform::FtpStatus;

TEST(FailureScreenTest, EveryReasonOfALoginHasItsOwnLine) {
  struct Case {
    FtpStatus status;
    int reply;
    const char* line;
  };
  const Case cases[] = {
      {FtpStatus::kRefused,        530, "The server refused the user name or password."},
      {FtpStatus::kConnectionLost, 0,   "The server could not be reached."},
      {FtpStatus::kTimedOut,       0,   "The server did not answer in time."},
      {FtpStatus::kBadName,        0,   "The server in ServerInfo.dat is not a host name or address."},
      {FtpStatus::kNoSuchFile,     550, "The login failed (no such file)."},
      {FtpStatus::kLocalFileError, 0,   "The login failed (local file error)."},
      {FtpStatus::kRangeRefused,   0,   "The login failed (range refused)."},
      {FtpStatus::kNotAvailable,   0,   "The login failed (not available)."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoginFailureReason(FtpResult::Failure(c.status, c.reply)), c.line) << c.line;
  }
}

}  // namespace
