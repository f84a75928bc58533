// When the host uploads its log, and what its status row says about the uploads.
//
// Rules:
// - The log is published at once when hosting starts and whenever its size differs from
//   the size of the last snapshot that reached the server.
// - After a failed upload the next try comes 2 seconds later, not sooner, whatever the log
//   does meanwhile; so a play written while the server was away is published as soon as it
//   is back.
// - No play.log, no upload: nothing that this hosting did not copy is ever published. A log
//   that comes back (or a new one) is published at once.
// - The status: "waiting for play.log in this folder" while there is none; "upload failed
//   (reason), trying again" after a failed upload; "published N s ago" after a successful
//   one; no status before the first upload.
#pragma once

#include <cstdint>
#include <optional>

#include "display/status_row.h"
#include "platform/remote_result.h"

// How long after a failed upload the host tries again, unless the run's clocks say
// otherwise (net/program_clocks.h).
inline constexpr int kUploadRetryMillis = 2000;

class PublishSchedule {
 public:
  explicit PublishSchedule(int retryMillis = kUploadRetryMillis) : retryMillis_(retryMillis) {}

  // Whether to upload now, given what play.log measures now (nothing when there is none).
  bool UploadDue(std::optional<int> logSize, std::int64_t nowMillis);

  // The outcome of the upload of a snapshot of play.log, measured at `logSize` bytes just
  // before it was copied, that ended at `nowMillis`.
  void Uploaded(int logSize, const platform::RemoteResult& result, std::int64_t nowMillis);

  // The status row's value at `nowMillis`.
  Status StatusAt(std::int64_t nowMillis) const;

 private:
  bool logMissing_ = false;
  std::optional<int> publishedSize_;  // of the last snapshot that reached the server
  std::optional<std::int64_t> publishedAt_;
  std::optional<platform::RemoteResult> lastFailure_;  // of the latest upload, when it failed
  std::int64_t lastAttemptAt_ = 0;
  int retryMillis_;
};
