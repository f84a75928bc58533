// The spectator's refresh decision, case by case: when nothing moves, when only the
// appended bytes do, and every way that leads to a whole download instead.
#include <gtest/gtest.h>

#include <string>

#include "platform/remote_result.h"
#include "spectator/refresh_plan.h"

namespace {

using platform::RemoteResult;
using platform::RemoteStatus;
using spectator::AppendVerdict;
using spectator::FileStamp;
using spectator::kOverlapBytes;
using spectator::kUnknownValue;
using spectator::MadeCopy;
using spectator::RefreshPlan;
using spectator::RefreshStep;

constexpr std::int64_t kSize = 10000;
constexpr std::int64_t kServerTime = 1700000000;
constexpr std::int64_t kDiskTime = 1700000042;
constexpr std::int64_t kMegabyte = 1048576;

// A copy of a log of kSize bytes, made in this watching and untouched since, and confirmed
// by a later refresh unless said otherwise.
MadeCopy Made(std::int64_t size = kSize, bool confirmed = true) {
  return MadeCopy{true, FileStamp{size, kServerTime}, FileStamp{size, kDiskTime}, confirmed};
}

FileStamp OnDisk(std::int64_t size = kSize, std::int64_t time = kDiskTime) {
  return FileStamp{size, time};
}

FileStamp OnServer(std::int64_t size, std::int64_t time = kServerTime) {
  return FileStamp{size, time};
}

struct PlanCase {
  const char* what;
  MadeCopy copy;
  FileStamp onDisk;
  FileStamp server;
  RefreshPlan plan;
};

TEST(RefreshPlanTest, TheFiguresOfAnAppendingDownload) {
  EXPECT_EQ(kOverlapBytes, 256);
  EXPECT_EQ(spectator::kAppendLimitBytes, kMegabyte);
}

TEST(RefreshPlanTest, EachStateOfCopyAndLogGetsItsStep) {
  const RefreshPlan nothing{RefreshStep::kNothing, 0};
  const RefreshPlan whole{RefreshStep::kWhole, 0};
  const RefreshPlan append{RefreshStep::kAppend, kSize - kOverlapBytes};
  const PlanCase cases[] = {
      {"unchanged", Made(), OnDisk(), OnServer(kSize), nothing},
      // A new copy may have been taken in the second of a rewrite: its tail is fetched once.
      {"unchanged, not yet confirmed", Made(kSize, false), OnDisk(), OnServer(kSize), append},
      {"grew, not yet confirmed", Made(kSize, false), OnDisk(), OnServer(kSize + 1), append},
      {"shrank, not yet confirmed", Made(kSize, false), OnDisk(), OnServer(kSize - 1), whole},
      {"grew", Made(), OnDisk(), OnServer(kSize + 300, kServerTime + 10), append},
      {"grew within the same second", Made(), OnDisk(), OnServer(kSize + 300), append},
      {"shrank", Made(), OnDisk(), OnServer(kSize - 1, kServerTime + 10), whole},
      {"rewritten with the same length", Made(), OnDisk(), OnServer(kSize, kServerTime + 10),
       whole},
      {"time set back, same length", Made(), OnDisk(), OnServer(kSize, kServerTime - 600), whole},
      {"no copy made in this watching", MadeCopy{}, OnDisk(), OnServer(kSize + 300), whole},
      {"no copy made, none on disk", MadeCopy{}, OnDisk(kUnknownValue, kUnknownValue),
       OnServer(kSize), whole},
      {"the copy was removed", Made(), OnDisk(kUnknownValue, kUnknownValue),
       OnServer(kSize + 300), whole},
      {"the copy was changed on disk", Made(), OnDisk(kSize + 5), OnServer(kSize + 300), whole},
      {"the copy was rewritten on disk", Made(), OnDisk(kSize, kDiskTime + 1), OnServer(kSize),
       whole},
      {"the server tells no time", Made(), OnDisk(), OnServer(kSize, kUnknownValue), whole},
      {"the server tells no size", Made(), OnDisk(), OnServer(kUnknownValue), whole},
      // A copy shorter than the overlap is all overlap.
      {"a copy shorter than the overlap", Made(kOverlapBytes - 1), OnDisk(kOverlapBytes - 1),
       OnServer(kSize), RefreshPlan{RefreshStep::kAppend, 0}},
      {"a copy just as long", Made(kOverlapBytes), OnDisk(kOverlapBytes),
       OnServer(kOverlapBytes + 1), RefreshPlan{RefreshStep::kAppend, 0}},
      {"a copy one byte longer", Made(kOverlapBytes + 1), OnDisk(kOverlapBytes + 1),
       OnServer(kSize), RefreshPlan{RefreshStep::kAppend, 1}},
      {"an empty log that stays empty", Made(0), OnDisk(0), OnServer(0), nothing},
      {"an empty log, not yet confirmed", Made(0, false), OnDisk(0), OnServer(0),
       RefreshPlan{RefreshStep::kAppend, 0}},
      // The log changed between the question and the download: the copy is longer than
      // the size asked for. Its own size counts.
      {"a copy longer than the stamp it was made from",
       MadeCopy{true, FileStamp{kSize - 300, kServerTime}, FileStamp{kSize, kDiskTime}},
       OnDisk(), OnServer(kSize - 300), whole},
      {"that copy, when the log grew on",
       MadeCopy{true, FileStamp{kSize - 300, kServerTime}, FileStamp{kSize, kDiskTime}},
       OnDisk(), OnServer(kSize + 300, kServerTime + 1), append},
      // An appending download brings the overlap and the new bytes, fewer than a megabyte.
      {"grew by a megabyte less the overlap and one byte", Made(), OnDisk(),
       OnServer(kSize - kOverlapBytes + kMegabyte - 1, kServerTime + 10), append},
      {"grew by a megabyte less the overlap", Made(), OnDisk(),
       OnServer(kSize - kOverlapBytes + kMegabyte, kServerTime + 10), whole},
      {"grew by 50 megabytes", Made(), OnDisk(), OnServer(kSize + 50 * kMegabyte, kServerTime + 10),
       whole},
  };
  for (const PlanCase& c : cases) {
    const RefreshPlan plan = spectator::PlanRefresh(c.copy, c.onDisk, c.server);
    EXPECT_EQ(plan.step, c.plan.step) << c.what;
    EXPECT_EQ(plan.offset, c.plan.offset) << c.what;
  }
}

struct VerdictCase {
  RemoteStatus status;
  bool overlapMatches;
  AppendVerdict verdict;
};

TEST(RefreshPlanTest, AnAppendThatDoesNotFitFallsBackToAWholeDownload) {
  const VerdictCase cases[] = {
      {RemoteStatus::kSuccess, true, AppendVerdict::kInstall},
      {RemoteStatus::kSuccess, false, AppendVerdict::kWholeInstead},  // another log
      {RemoteStatus::kRangeRefused, false, AppendVerdict::kWholeInstead},
      {RemoteStatus::kLocalFileError, false, AppendVerdict::kWholeInstead},
      // What a whole download would meet as well: told as it is.
      {RemoteStatus::kNoSuchFile, false, AppendVerdict::kFailed},
      {RemoteStatus::kTimedOut, false, AppendVerdict::kFailed},
      {RemoteStatus::kConnectionLost, false, AppendVerdict::kFailed},
      {RemoteStatus::kRefused, false, AppendVerdict::kFailed},
  };
  for (const VerdictCase& c : cases) {
    EXPECT_EQ(spectator::JudgeAppend(RemoteResult::Failure(c.status), c.overlapMatches), c.verdict)
        << platform::RemoteStatusText(c.status) << " " << c.overlapMatches;
  }
}

}  // namespace
