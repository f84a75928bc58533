// The transfer runner: one worker thread a job.
#include "net/transfer_runner.h"

#include <utility>

TransferRunner::TransferRunner(platform::RemoteFolder& folder) : folder_(folder) {}

TransferRunner::~TransferRunner() { Wait(); }

void TransferRunner::Start(std::function<void()> job) {
  Wait();
  // Follows Wait, so the job before keeps its cancel.
  folder_.ClearCancel();
  // Precedes the thread, or it could overwrite a quick job's true.
  finished_.store(false, std::memory_order_release);
  worker_ = std::thread([this, job = std::move(job)] {
    job();
    finished_.store(true, std::memory_order_release);
  });
}

void TransferRunner::Cancel() { folder_.Cancel(); }

void TransferRunner::Wait() {
  // Not joinable before the first Start or after a join.
  if (worker_.joinable()) worker_.join();
}
