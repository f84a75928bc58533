// The publishing loop of the host. Uploads run on a runner beside the loop, so that keys
// and resizes are answered whatever the server does.
#include "host/publishing_loop.h"

#include <cstdint>
#include <optional>

#include "display/leave_keys.h"
#include "host/log_publisher.h"
#include "host/log_watcher.h"
#include "host/publish_schedule.h"
#include "net/transfer_runner.h"
#include "net/working_files.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/terminal_session.h"

namespace {

// How long an upload may wait before the status row says that the server does not answer.
constexpr std::int64_t kQuietMillis = 2000;
constexpr std::int64_t kMillisPerSecond = 1000;

// The upload under way on the runner, if any, and what it came to.
class Uploads {
 public:
  explicit Uploads(platform::RemoteFolder& folder) : folder_(folder), runner_(folder) {}
  // An upload under way ends at once, and the folder works again for what comes next.
  ~Uploads() {
    runner_.Cancel();
    runner_.Wait();
    folder_.ClearCancel();
  }
  Uploads(const Uploads&) = delete;
  Uploads& operator=(const Uploads&) = delete;

  // Starts an upload when one is due and none runs; tells the schedule of one that ended.
  void Advance(PublishSchedule& schedule, int gameNumber) {
    if (running_ && runner_.Finished()) {
      running_ = false;
      schedule.Uploaded(measured_, published_, platform::MonotonicMillis());
    }
    if (running_) return;
    const std::optional<int> size = MeasureLog(files::kPlayLog);
    if (!schedule.UploadDue(size, platform::MonotonicMillis())) return;
    measured_ = *size;
    running_ = true;
    startedAt_ = platform::MonotonicMillis();
    runner_.Start([this, gameNumber] { published_ = PublishLog(folder_, gameNumber); });
  }

  // The schedule's status, or, while an upload has waited long, how long.
  Status StatusAt(const PublishSchedule& schedule) const {
    const std::int64_t now = platform::MonotonicMillis();
    if (running_ && now - startedAt_ >= kQuietMillis) {
      return Status{StatusKind::kNoAnswer, (now - startedAt_) / kMillisPerSecond, ""};
    }
    return schedule.StatusAt(now);
  }

 private:
  platform::RemoteFolder& folder_;
  TransferRunner runner_;
  platform::RemoteResult published_;  // written by the runner's job, read once it finished
  int measured_ = 0;
  bool running_ = false;
  std::int64_t startedAt_ = 0;
};

}  // namespace

HostingEnd PublishUntilLeave(platform::RemoteFolder& folder, int gameNumber, HostView& view,
                             int retryMillis) {
  PublishSchedule schedule(retryMillis);
  Uploads uploads(folder);
  for (;;) {
    if (platform::HangUpPending()) return HostingEnd::kHangUp;
    uploads.Advance(schedule, gameNumber);
    view.ShowStatus(uploads.StatusAt(schedule));
    switch (platform::WaitForKey(kPollMillis)) {
      case platform::WaitResult::kKey:
        if (LeaveKeyPressed()) return HostingEnd::kLeaveKey;
        break;
      case platform::WaitResult::kScreenChanged:
        platform::TakeScreenChange();
        view.Redraw();
        break;
      case platform::WaitResult::kTimeout:
        break;
    }
  }
}
