// The publishing loop of the host. Uploads run on a runner beside the loop, so that keys
// and resizes are answered whatever the server does; after each upload that reached the
// server, the host screen shows the snapshot it published.
#include "host/publishing_loop.h"

#include <cstdint>
#include <optional>

#include "display/leave_keys.h"
#include "display/scoreboard.h"
#include "display/screen_size.h"
#include "host/log_publisher.h"
#include "host/log_watcher.h"
#include "host/publish_schedule.h"
#include "net/transfer_runner.h"
#include "net/working_files.h"
#include "pbp/scoreboard_reading.h"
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

  // Starts an upload when one is due and none runs; tells the schedule of one that ended,
  // and the view of the snapshot it published.
  void Advance(PublishSchedule& schedule, int gameNumber, HostView& view) {
    if (running_ && runner_.Finished()) {
      running_ = false;
      schedule.Uploaded(measured_, published_, platform::MonotonicMillis());
      if (published_.ok()) ShowPublished(view);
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
  // Reads the snapshot that reached the server. The values held from the snapshot before
  // belong to a log that was at least as long; a shorter one is read afresh.
  void ShowPublished(HostView& view) {
    const bool shrank = measured_ < lastShownSize_;
    lastShownSize_ = measured_;
    const ScoreboardState held = shrank ? ScoreboardState{} : view.Reading().state;
    const platform::TerminalSize size = platform::GetTerminalSize();
    view.ShowReading(ReadScoreboard(files::kSnapshot, held,
                                    EarlierPlaysShown(ScreenSize{size.columns, size.rows})));
  }

  platform::RemoteFolder& folder_;
  TransferRunner runner_;
  platform::RemoteResult published_;  // written by the runner's job, read once it finished
  int measured_ = 0;
  int lastShownSize_ = 0;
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
    uploads.Advance(schedule, gameNumber, view);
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
