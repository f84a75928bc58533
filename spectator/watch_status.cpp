// The watched game's status from its refreshes.
#include "spectator/watch_status.h"

#include <chrono>

#include "platform/remote_result.h"

namespace spectator {
namespace {

constexpr std::int64_t kMillisPerSecond = 1000;
constexpr std::int64_t kSecondsPerMinute = 60;

// Whole seconds from `fromSeconds` to `nowMillis`, rounded down (also below zero).
std::int64_t SecondsSince(std::int64_t fromSeconds, std::int64_t nowMillis) {
  const std::int64_t millis = nowMillis - fromSeconds * kMillisPerSecond;
  if (millis >= 0) return millis / kMillisPerSecond;
  return -((-millis + kMillisPerSecond - 1) / kMillisPerSecond);
}

}  // namespace

std::int64_t WallClockMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WatchStatus::Note(const CopyRefresh& refresh, std::int64_t nowMillis) {
  using platform::RemoteStatus;
  if (refresh.result.ok()) {
    const bool sizeChanged = !logSeen_ || refresh.server.size != lastStamp_.size;
    if (refresh.server.modified != kUnknownValue) {
      changedSeconds_ = refresh.server.modified;
    } else if (sizeChanged || kind_ != StatusKind::kUpdated) {
      changedSeconds_ = nowMillis / kMillisPerSecond;
    }
    kind_ = StatusKind::kUpdated;
    reason_.clear();
    logSeen_ = true;
    lastStamp_ = refresh.server;
    return;
  }
  // The server told the log's stamp before the download failed: the log was there.
  if (refresh.server.size != kUnknownValue) logSeen_ = true;
  if (refresh.result.status == RemoteStatus::kNoSuchFile) {
    kind_ = logSeen_ ? StatusKind::kGameEnded : StatusKind::kWaitingForHost;
    reason_.clear();
    return;
  }
  // A full server: the copy shown stays, and the next refresh tries again.
  if (platform::IsServerBusy(refresh.result)) {
    kind_ = StatusKind::kServerBusy;
    reason_.clear();
    return;
  }
  kind_ = StatusKind::kServerUnreachable;
  reason_ = platform::RemoteStatusText(refresh.result.status);
}

Status WatchStatus::At(std::int64_t nowMillis) const {
  Status status;
  if (gameOver_ && (kind_ == StatusKind::kUpdated || kind_ == StatusKind::kGameEnded)) {
    status.kind = StatusKind::kFinal;
    return status;
  }
  status.kind = kind_;
  status.reason = reason_;
  if (kind_ == StatusKind::kUpdated) status.ageSeconds = SecondsSince(changedSeconds_, nowMillis);
  return status;
}

std::int64_t WatchStatus::MillisUntilChange(std::int64_t nowMillis) const {
  if (kind_ != StatusKind::kUpdated || gameOver_) return -1;
  const std::int64_t age = SecondsSince(changedSeconds_, nowMillis);
  // Seconds tick below a minute, whole minutes after (the stale text counts minutes too).
  const std::int64_t nextAge = age < kSecondsPerMinute
                                   ? (age < 0 ? 0 : age) + 1
                                   : (age / kSecondsPerMinute + 1) * kSecondsPerMinute;
  return (changedSeconds_ + nextAge) * kMillisPerSecond - nowMillis;
}

}  // namespace spectator
