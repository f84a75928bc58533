// The words that tell a person why an FTP operation failed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ftp_result.h"

namespace {

using platform::FtpStatus;

TEST(FtpStatusTextTest, SaysEachReasonInAFewWords) {
  const std::vector<std::pair<FtpStatus, std::string>> texts = {
      {FtpStatus::kSuccess, ""},
      {FtpStatus::kNoSuchFile, "no such file"},
      {FtpStatus::kRefused, "refused"},
      {FtpStatus::kConnectionLost, "connection lost"},
      {FtpStatus::kTimedOut, "timed out"},
      {FtpStatus::kBadName, "bad name"},
      {FtpStatus::kLocalFileError, "local file error"},
      {FtpStatus::kRangeRefused, "range refused"},
      {FtpStatus::kNotAvailable, "not available"},
      {static_cast<FtpStatus>(99), ""},  // a value from nowhere gets no words, and no crash
  };
  for (const auto& [status, text] : texts) {
    EXPECT_EQ(platform::FtpStatusText(status), text);
  }
}

}  // namespace
