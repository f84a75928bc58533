// When the host uploads its log and what its status row says: at once and after each
// change, a retry every 2 seconds after a failure, nothing while there is no play.log.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "display/status_row.h"
#include "host/publish_schedule.h"
#include "platform/remote_result.h"

namespace {

using platform::RemoteResult;
using platform::RemoteStatus;

const RemoteResult kOk = RemoteResult::Success();
const RemoteResult kLost = RemoteResult::Failure(RemoteStatus::kConnectionLost);

std::string Text(const PublishSchedule& schedule, long long nowMillis) {
  return StatusText(schedule.StatusAt(nowMillis));
}

TEST(PublishSchedule, PublishesAtOnceAndAfterEveryChangeOfSize) {
  PublishSchedule schedule;
  EXPECT_EQ(Text(schedule, 0), "");
  EXPECT_TRUE(schedule.UploadDue(100, 0)) << "the first pass";
  // Ages count from this report at 40, not from the question at 0: 12040 - 40 is 12 seconds, and
  // 180040 - 40 is 3 minutes.
  schedule.Uploaded(100, kOk, 40);
  EXPECT_EQ(Text(schedule, 40), "published 0 s ago");
  EXPECT_FALSE(schedule.UploadDue(100, 60));
  EXPECT_FALSE(schedule.UploadDue(100, 60000)) << "an unchanged log is published once";
  EXPECT_EQ(Text(schedule, 12040), "published 12 s ago");
  EXPECT_EQ(Text(schedule, 180040), "published 3 min ago");

  EXPECT_TRUE(schedule.UploadDue(101, 60025)) << "grown";
  schedule.Uploaded(101, kOk, 60030);
  // Any difference from the last published size counts, not just growth; otherwise a restarted,
  // shorter log would stay unpublished.
  EXPECT_TRUE(schedule.UploadDue(30, 60055)) << "shrunk";
  schedule.Uploaded(30, kOk, 60060);
  EXPECT_TRUE(schedule.UploadDue(0, 60085)) << "emptied";
}

TEST(PublishSchedule, AFailedUploadIsTriedAgainEveryTwoSecondsNotSooner) {
  PublishSchedule schedule;
  ASSERT_TRUE(schedule.UploadDue(100, 0));
  schedule.Uploaded(100, kLost, 1000);
  EXPECT_EQ(Text(schedule, 1000), "upload failed (connection lost), trying again");
  EXPECT_FALSE(schedule.UploadDue(100, 2999));
  EXPECT_FALSE(schedule.UploadDue(180, 2999)) << "a change does not hurry the retry";
  EXPECT_TRUE(schedule.UploadDue(180, 3000));
  schedule.Uploaded(180, RemoteResult::Failure(RemoteStatus::kTimedOut), 3500);
  EXPECT_EQ(Text(schedule, 3500), "upload failed (timed out), trying again");
  EXPECT_FALSE(schedule.UploadDue(180, 5499));
  EXPECT_TRUE(schedule.UploadDue(180, 5500));
  schedule.Uploaded(180, kOk, 5600);
  EXPECT_EQ(Text(schedule, 7600), "published 2 s ago");
  EXPECT_FALSE(schedule.UploadDue(180, 7600)) << "published: no more tries";
  EXPECT_TRUE(schedule.UploadDue(200, 7625)) << "and a change goes up at once again";
}

TEST(PublishSchedule, NothingIsUploadedWhileThereIsNoPlayLog) {
  PublishSchedule schedule;
  // Asking with no size also records that the log is missing, which the status then shows without
  // an upload report.
  EXPECT_FALSE(schedule.UploadDue(std::nullopt, 0));
  EXPECT_EQ(Text(schedule, 0), "waiting for play.log in this folder");
  EXPECT_FALSE(schedule.UploadDue(std::nullopt, 60000));
  EXPECT_TRUE(schedule.UploadDue(0, 60025)) << "an empty log is a log";
  schedule.Uploaded(0, kOk, 60030);
  EXPECT_EQ(Text(schedule, 61030), "published 1 s ago");

  // The log goes away and comes back with the size it had: it is a new log, published.
  EXPECT_FALSE(schedule.UploadDue(std::nullopt, 62000));
  EXPECT_EQ(Text(schedule, 62000), "waiting for play.log in this folder");
  // Size 0 equals the last one published, so comparing sizes alone would skip this log; the
  // missing reading in between makes it due.
  EXPECT_TRUE(schedule.UploadDue(0, 62025));
}

// A failed upload, and then play.log goes away: the host says it waits for the log, not
// that it tries again, and tries nothing while there is none. Once the log is back, the
// failed upload is tried again as it falls due.
TEST(PublishSchedule, AMissingLogAfterAFailedUploadIsWhatTheStatusSays) {
  PublishSchedule schedule;
  ASSERT_TRUE(schedule.UploadDue(100, 0));
  schedule.Uploaded(100, kLost, 100);
  EXPECT_EQ(Text(schedule, 100), "upload failed (connection lost), trying again");
  EXPECT_FALSE(schedule.UploadDue(std::nullopt, 125));
  EXPECT_EQ(Text(schedule, 125), "waiting for play.log in this folder");
  EXPECT_FALSE(schedule.UploadDue(std::nullopt, 9000)) << "no retry without a log";
  EXPECT_EQ(Text(schedule, 9000), "waiting for play.log in this folder");

  EXPECT_TRUE(schedule.UploadDue(100, 9025)) << "the log is back";
  EXPECT_EQ(Text(schedule, 9025), "upload failed (connection lost), trying again");
  schedule.Uploaded(100, kOk, 9030);
  EXPECT_EQ(Text(schedule, 10030), "published 1 s ago");
}

}  // namespace
