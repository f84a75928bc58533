// The host's upload schedule and status.
#include "host/publish_schedule.h"

bool PublishSchedule::UploadDue(std::optional<int> logSize, std::int64_t nowMillis) {
  logMissing_ = !logSize.has_value();
  if (logMissing_) {
    // Whatever comes next under that name is a new log: it is published when it comes.
    publishedSize_.reset();
    return false;
  }
  if (publishedSize_ == logSize && !lastFailure_) return false;
  if (!lastFailure_) return true;
  return nowMillis - lastAttemptAt_ >= retryMillis_;
}

void PublishSchedule::Uploaded(int logSize, const platform::RemoteResult& result,
                               std::int64_t nowMillis) {
  lastAttemptAt_ = nowMillis;
  if (!result) {
    lastFailure_ = result;
    return;
  }
  lastFailure_.reset();
  publishedSize_ = logSize;
  publishedAt_ = nowMillis;
}

Status PublishSchedule::StatusAt(std::int64_t nowMillis) const {
  if (logMissing_) return Status{StatusKind::kWaitingForPlayLog, 0, ""};
  if (lastFailure_) {
    return Status{StatusKind::kUploadFailed, 0, platform::ReasonText(*lastFailure_)};
  }
  if (publishedAt_) {
    return Status{StatusKind::kPublished, (nowMillis - *publishedAt_) / 1000, ""};
  }
  return Status{};
}
