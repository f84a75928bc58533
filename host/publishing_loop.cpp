// The publishing loop of the host.
#include "host/publishing_loop.h"

#include <optional>

#include "display/leave_keys.h"
#include "host/log_publisher.h"
#include "host/log_watcher.h"
#include "host/publish_schedule.h"
#include "net/working_files.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/terminal_session.h"

HostingEnd PublishUntilLeave(platform::RemoteFolder& folder, int gameNumber, HostView& view,
                             int retryMillis) {
  PublishSchedule schedule(retryMillis);
  for (;;) {
    if (platform::HangUpPending()) return HostingEnd::kHangUp;
    const std::optional<int> size = MeasureLog(files::kPlayLog);
    if (schedule.UploadDue(size, platform::MonotonicMillis())) {
      const platform::RemoteResult published = PublishLog(folder, gameNumber);
      schedule.Uploaded(*size, published, platform::MonotonicMillis());
    }
    view.ShowStatus(schedule.StatusAt(platform::MonotonicMillis()));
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
