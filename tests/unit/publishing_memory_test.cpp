// The host's publishing on the folder in memory: the schedule (host/publish_schedule.h)
// driven on a clock of the test's own, each upload made by PublishLog, and uploads that
// fail at each step for each reason: the status row says so and the host tries again two
// seconds later, the server holds a whole snapshot at every moment, and the last play
// reaches it once the server works again.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/log_publisher.h"
#include "host/log_watcher.h"
#include "host/publish_schedule.h"
#include "net/working_files.h"
#include "support/memory_folder.h"
#include "support/remote_result_print.h"
#include "support/temp_dir.h"

namespace {

using platform::RemoteResult;
using testsupport::MemoryFolder;
using testsupport::TempDir;
using testsupport::WriteFile;

constexpr char kPublished[] = "play7.log";

// The host's loop without its keyboard and screen: one pass at `now`, as the loop makes it
// every 25 ms; the status it would show.
class Host {
 public:
  explicit Host(platform::RemoteFolder& folder) : folder_(folder) {}

  std::string Pass(std::int64_t now) {
    const std::optional<int> size = MeasureLog(files::kPlayLog);
    if (schedule_.UploadDue(size, now)) {
      ++uploads_;
      schedule_.Uploaded(*size, PublishLog(folder_, 7), now);
    }
    return StatusText(schedule_.StatusAt(now));
  }
  int uploads() const { return uploads_; }

 private:
  platform::RemoteFolder& folder_;
  PublishSchedule schedule_;
  int uploads_ = 0;
};

std::string Log(int plays) {
  std::string log;
  for (int i = 1; i <= plays; ++i) log += "Play " + std::to_string(i) + ".\r\n\r\n";
  return log;
}

struct Fault {
  const char* label;
  RemoteResult result;
  const char* reason;
};

TEST(PublishingInMemory, AFailedUploadIsSaidAndTriedAgainTwoSecondsLater) {
  const std::vector<Fault> faults = {
      {"connection lost", MemoryFolder::ConnectionLost(), "connection lost"},
      {"no answer in time", MemoryFolder::TimedOut(), "timed out"},
      {"the server is full (421)", MemoryFolder::Busy(), "server busy"},
      {"refused", MemoryFolder::Refused(), "refused"},
  };
  for (const Fault& fault : faults) {
    // The upload that fails: the first, or the one after a new play.
    for (const int failing : {1, 2}) {
      SCOPED_TRACE(std::string(fault.label) + ", upload " + std::to_string(failing));
      TempDir cwd;
      MemoryFolder folder;
      Host host(folder);
      WriteFile(files::kPlayLog, Log(1));
      if (failing == 2) {
        EXPECT_EQ(host.Pass(0), "published 0 s ago");
        WriteFile(files::kPlayLog, Log(2));
      }
      // Two tries fail, the third goes through.
      folder.FailOperation(MemoryFolder::Operation::kWrite, fault.result, kPublished, 2);
      const std::string failed = std::string("upload failed (") + fault.reason + "), trying again";
      const std::int64_t start = 1000;
      EXPECT_EQ(host.Pass(start), failed);
      const std::string before = folder.Read(kPublished).value_or("");
      EXPECT_EQ(before, failing == 2 ? Log(1) : "") << "the old snapshot stays whole";
      EXPECT_EQ(host.Pass(start + 1999), failed);
      EXPECT_EQ(host.uploads(), failing) << "no try before two seconds";
      EXPECT_EQ(host.Pass(start + 2000), failed);
      EXPECT_EQ(host.uploads(), failing + 1);
      EXPECT_EQ(host.Pass(start + 4000), "published 0 s ago");
      EXPECT_EQ(folder.Read(kPublished), Log(failing));
      // The next play goes up at once.
      WriteFile(files::kPlayLog, Log(failing + 1));
      EXPECT_EQ(host.Pass(start + 5000), "published 0 s ago");
      EXPECT_EQ(folder.Read(kPublished), Log(failing + 1));
      EXPECT_EQ(host.Pass(start + 8000), "published 3 s ago");
      EXPECT_EQ(folder.Names(), std::vector<std::string>{kPublished});
    }
  }
}

// A play written while an upload fails is the one published once the server is back.
TEST(PublishingInMemory, APlayWrittenWhileTheServerFailsIsPublishedWhenItWorks) {
  TempDir cwd;
  MemoryFolder folder;
  Host host(folder);
  WriteFile(files::kPlayLog, Log(1));
  EXPECT_EQ(host.Pass(0), "published 0 s ago");
  folder.FailOperation(MemoryFolder::Operation::kWrite, MemoryFolder::ConnectionLost());
  WriteFile(files::kPlayLog, Log(2));
  EXPECT_EQ(host.Pass(100), "upload failed (connection lost), trying again");
  WriteFile(files::kPlayLog, Log(3));
  EXPECT_EQ(host.Pass(1000), "upload failed (connection lost), trying again");
  folder.ClearFaults();
  EXPECT_EQ(host.Pass(2100), "published 0 s ago");
  EXPECT_EQ(folder.Read(kPublished), Log(3));
  EXPECT_EQ(host.uploads(), 3);
}

// No play.log, no upload; a log that comes is published at once.
TEST(PublishingInMemory, NothingIsPublishedWhileThereIsNoPlayLog) {
  TempDir cwd;
  MemoryFolder folder;
  Host host(folder);
  WriteFile(files::kSnapshot, "a snapshot left by an earlier hosting");
  EXPECT_EQ(host.Pass(0), "waiting for play.log in this folder");
  EXPECT_EQ(host.Pass(5000), "waiting for play.log in this folder");
  EXPECT_EQ(host.uploads(), 0);
  EXPECT_EQ(folder.CallCount(), 0u);
  WriteFile(files::kPlayLog, Log(1));
  EXPECT_EQ(host.Pass(5025), "published 0 s ago");
  EXPECT_EQ(folder.Read(kPublished), Log(1));
}

}  // namespace
