// The host's loop: publishes "play.log" as its schedule says (host/publish_schedule.h),
// keeps the status row up to date, and waits for the keyboard in between without using
// the processor.
#pragma once

#include "host/host_view.h"
#include "platform/remote_folder.h"

// Why the loop ended.
enum class HostingEnd {
  kLeaveKey,  // B, b, Q or q
  kHangUp,    // the terminal was closed (hang-ups are deferred while hosting)
};

// Publishes until a leave key or a hang-up. Passes come every 25 ms (and at once on a key
// or a change of the screen): each measures play.log once and uploads when due; a failed
// upload is tried again `retryMillis` later.
HostingEnd PublishUntilLeave(platform::RemoteFolder& folder, int gameNumber, HostView& view,
                             int retryMillis);
