// The failure screen's reason line for a web folder that could not be opened at start-up.
#include "app/web_failure_reason.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::RemoteResult;
using platform::RemoteStatus;

TEST(WebFailureReasonTest, SaysWhyAndHowToGoOn) {
  struct Case {
    RemoteResult opened;
    const char* reason;
  };
  const Case cases[] = {
      {RemoteResult::Failure(RemoteStatus::kNotTrusted),
       "The web server's certificate could not be verified: add ca=FILE, or use http://"},
      {RemoteResult::Failure(RemoteStatus::kTimedOut), "The web server did not answer in time."},
      {RemoteResult::Failure(RemoteStatus::kConnectionLost),
       "The web server could not be reached."},
      {RemoteResult::Failure(RemoteStatus::kConnectionLost, 503, "503 Service Unavailable"),
       "The web server said: 503 Service Unavailable"},
      {RemoteResult::Failure(RemoteStatus::kRefused, 301, "301 Moved Permanently"),
       "The web server said: 301 Moved Permanently"},
      {RemoteResult::Failure(RemoteStatus::kRefused), "The web folder could not be read (refused)."},
      {RemoteResult::Failure(RemoteStatus::kBadName),
       "The web address in ServerInfo.dat is not one that can be read."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WebFailureReason(c.opened), c.reason) << c.reason;
    EXPECT_LE(WebFailureReason(c.opened).size(), 79u);
  }
  const std::string words(500, 'w');
  EXPECT_EQ(WebFailureReason(RemoteResult::Failure(RemoteStatus::kRefused, 400, words)).size(),
            79u) << "the server's words are cut to the row";
}

}  // namespace
