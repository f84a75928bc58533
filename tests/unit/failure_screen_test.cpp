// The reason line below the failure screen, for every reason a login can fail: each one
// names its own cause.
#include <gtest/gtest.h>

#include <string>

#include "app/failure_screen.h"
#include "platform/remote_result.h"

namespace {

using platform::RemoteResult;
using platform::RemoteStatus;

// Builds a failed RemoteResult from each status and reply code in a table and compares the text
// from LoginFailureReason with the whole expected line. No server or login is involved, so a wrong
// line points to the wording alone.
TEST(FailureScreenTest, EveryReasonOfALoginHasItsOwnLine) {
  struct Case {
    RemoteStatus status;
    int reply;
    const char* line;
  };
  // The first four causes have a sentence of their own; the other four share "The login failed"
  // and differ only in the words in brackets.
  const Case cases[] = {
      {RemoteStatus::kRefused,        530, "The server refused the user name or password."},
      {RemoteStatus::kConnectionLost, 0,   "The server could not be reached."},
      {RemoteStatus::kTimedOut,       0,   "The server did not answer in time."},
      {RemoteStatus::kBadName,        0,   "The server in ServerInfo.dat is not a host name or address."},
      {RemoteStatus::kNoSuchFile,     550, "The login failed (no such file)."},
      {RemoteStatus::kLocalFileError, 0,   "The login failed (local file error)."},
      {RemoteStatus::kRangeRefused,   0,   "The login failed (range refused)."},
      {RemoteStatus::kCancelled,      0,   "The login failed (cancelled)."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoginFailureReason(RemoteResult::Failure(c.status, c.reply)), c.line) << c.line;
  }
}

}  // namespace
