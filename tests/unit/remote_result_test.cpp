// The words that tell a person why an operation on the server's folder failed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/remote_result.h"

namespace {

using platform::RemoteStatus;

TEST(RemoteStatusTextTest, SaysEachReasonInAFewWords) {
  const std::vector<std::pair<RemoteStatus, std::string>> texts = {
      {RemoteStatus::kSuccess, ""},
      {RemoteStatus::kNoSuchFile, "no such file"},
      {RemoteStatus::kRefused, "refused"},
      {RemoteStatus::kConnectionLost, "connection lost"},
      {RemoteStatus::kTimedOut, "timed out"},
      {RemoteStatus::kBadName, "bad name"},
      {RemoteStatus::kLocalFileError, "local file error"},
      {RemoteStatus::kRangeRefused, "range refused"},
      {RemoteStatus::kCancelled, "cancelled"},
      {RemoteStatus::kNotTrusted, "certificate not trusted"},
      {static_cast<RemoteStatus>(99), ""},  // a value from nowhere gets no words, and no crash
  };
  for (const auto& [status, text] : texts) {
    EXPECT_EQ(platform::RemoteStatusText(status), text);
  }
}

}  // namespace
