// The watched game's status from its refreshes: the age of the log's last change on the
// server, the game that ended, the host not there yet, the server out of reach, and when
// the text changes by itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display/status_row.h"
#include "platform/remote_result.h"
#include "spectator/log_copy.h"
#include "spectator/watch_status.h"

namespace {

using platform::RemoteResult;
using platform::RemoteStatus;
using spectator::CopyRefresh;
using spectator::FileStamp;
using spectator::kUnknownValue;
using spectator::WatchStatus;

constexpr std::int64_t kChanged = 1700000000;  // the log's time on the server, in seconds

// Yields milliseconds, the unit that Note, At and MillisUntilChange are given here, while
// FileStamp carries whole seconds: At(kChanged, 400) is 1700000000400.
std::int64_t At(std::int64_t seconds, std::int64_t millis = 0) {
  return seconds * 1000 + millis;
}

// `result` keeps its default, which these tests take as a refresh that succeeded, so the stamp
// alone tells the cases apart.
CopyRefresh Found(std::int64_t size = 500, std::int64_t modified = kChanged) {
  CopyRefresh refresh;
  refresh.server = FileStamp{size, modified};
  return refresh;
}

CopyRefresh Failed(RemoteStatus status, FileStamp server = {}) {
  CopyRefresh refresh;
  refresh.result = RemoteResult::Failure(status);
  refresh.server = server;
  return refresh;
}

// Notes every refresh at the very moment the text is asked for. The ages in the table therefore
// come from the stamp's modified time and cannot come from when a refresh was noted.
std::string TextAfter(const std::vector<CopyRefresh>& refreshes, std::int64_t nowMillis) {
  WatchStatus status;
  for (const CopyRefresh& refresh : refreshes) status.Note(refresh, nowMillis);
  return StatusText(status.At(nowMillis));
}

struct StatusCase {
  const char* what;
  std::vector<CopyRefresh> refreshes;
  std::int64_t nowMillis;
  std::string text;
};

TEST(WatchStatusTest, EachHistoryOfRefreshesGivesItsText) {
  const StatusCase cases[] = {
      {"just changed", {Found()}, At(kChanged, 400), "updated 0 s ago"},
      {"seconds", {Found()}, At(kChanged + 12, 999), "updated 12 s ago"},
      {"minutes", {Found()}, At(kChanged + 3 * 60 + 59), "updated 3 min ago"},
      {"stale", {Found()}, At(kChanged + 14 * 60 + 5), "no change for 14 min"},
      {"just stale", {Found()}, At(kChanged + 600), "no change for 10 min"},
      {"a server clock ahead of this one", {Found()}, At(kChanged - 30), "updated 0 s ago"},
      {"never there", {Failed(RemoteStatus::kNoSuchFile)}, At(kChanged), "waiting for the host"},
      {"gone after it was there", {Found(), Failed(RemoteStatus::kNoSuchFile)}, At(kChanged),
       "game ended"},
      {"gone between the question and the download",
       {Failed(RemoteStatus::kNoSuchFile, FileStamp{500, kChanged})}, At(kChanged), "game ended"},
      {"gone, through a failure",
       {Found(), Failed(RemoteStatus::kTimedOut), Failed(RemoteStatus::kNoSuchFile)}, At(kChanged),
       "game ended"},
      {"timed out", {Found(), Failed(RemoteStatus::kTimedOut)}, At(kChanged),
       "server unreachable (timed out)"},
      {"connection lost", {Failed(RemoteStatus::kConnectionLost)}, At(kChanged),
       "server unreachable (connection lost)"},
      {"refused", {Found(), Failed(RemoteStatus::kRefused)}, At(kChanged),
       "server unreachable (refused)"},
      {"back after a failure", {Found(), Failed(RemoteStatus::kTimedOut), Found(600, kChanged + 5)},
       At(kChanged + 20), "updated 15 s ago"},
      {"back after the game ended", {Found(), Failed(RemoteStatus::kNoSuchFile), Found()},
       At(kChanged + 2), "updated 2 s ago"},
  };
  for (const StatusCase& c : cases) {
    EXPECT_EQ(TextAfter(c.refreshes, c.nowMillis), c.text) << c.what;
  }
}

// Once the copy says the game is over, "final" stands for the log's age and for the log
// gone, and the text no longer ticks; a server that cannot be reached is still said.
TEST(WatchStatusTest, AGameOverIsFinal) {
  WatchStatus status;
  status.Note(Found(), At(kChanged));
  status.NoteGameOver(true);
  EXPECT_EQ(StatusText(status.At(At(kChanged + 75))), "final");
  EXPECT_EQ(status.MillisUntilChange(At(kChanged + 75)), -1);
  status.Note(Failed(RemoteStatus::kNoSuchFile), At(kChanged + 80));
  EXPECT_EQ(StatusText(status.At(At(kChanged + 80))), "final");
  status.Note(Failed(RemoteStatus::kTimedOut), At(kChanged + 90));
  EXPECT_EQ(StatusText(status.At(At(kChanged + 90))), "server unreachable (timed out)");
  status.Note(Found(), At(kChanged + 100));
  status.NoteGameOver(false);  // another log in its place
  EXPECT_EQ(StatusText(status.At(At(kChanged + 100))), "updated 1 min ago");
}

// Where the server tells no time, the age counts from the refresh that saw the size.
TEST(WatchStatusTest, WithoutTheServersTimeTheAgeCountsFromTheRefreshThatSawTheChange) {
  WatchStatus status;
  status.Note(Found(500, kUnknownValue), At(kChanged));
  // The same size again is no change, so the age still counts from the first refresh: 20 s, not 10
  // s.
  status.Note(Found(500, kUnknownValue), At(kChanged + 10));
  EXPECT_EQ(StatusText(status.At(At(kChanged + 20))), "updated 20 s ago");
  // The new size restarts the age at this refresh, hence 35 - 30 = 5 s below.
  status.Note(Found(700, kUnknownValue), At(kChanged + 30));
  EXPECT_EQ(StatusText(status.At(At(kChanged + 35))), "updated 5 s ago");
}

TEST(WatchStatusTest, TheTextChangesEverySecondThenEveryMinute) {
  WatchStatus status;
  EXPECT_EQ(status.MillisUntilChange(At(kChanged)), -1);  // nothing to tell yet
  status.Note(Found(), At(kChanged));
  EXPECT_EQ(status.MillisUntilChange(At(kChanged, 250)), 750);
  EXPECT_EQ(status.MillisUntilChange(At(kChanged + 59, 100)), 900);
  EXPECT_EQ(status.MillisUntilChange(At(kChanged + 60)), 60000);
  EXPECT_EQ(status.MillisUntilChange(At(kChanged + 61)), 59000);
  EXPECT_EQ(status.MillisUntilChange(At(kChanged + 20 * 60 + 30)), 30000);
  EXPECT_EQ(status.MillisUntilChange(At(kChanged - 5, 500)), 5500);  // "0 s" until 1 s
  // Each tick really changes the text.
  for (std::int64_t now = At(kChanged, 1); now < At(kChanged + 700); ) {
    const std::int64_t wait = status.MillisUntilChange(now);
    ASSERT_GT(wait, 0);
    EXPECT_NE(StatusText(status.At(now)), StatusText(status.At(now + wait))) << now;
    EXPECT_EQ(StatusText(status.At(now)), StatusText(status.At(now + wait - 1))) << now;
    now += wait;
  }
  status.Note(Failed(RemoteStatus::kTimedOut), At(kChanged));
  EXPECT_EQ(status.MillisUntilChange(At(kChanged)), -1);
}

}  // namespace
