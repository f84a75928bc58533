// Runs a transfer beside the loop that reads keys and draws: one job at a time on a worker
// thread of its own, which the loop polls for its end between keys, and which a key can
// cancel. The job is the caller's (a refresh of the spectator's copy, an upload of the
// host's log); it works on the session's folder and keeps its outcome where the loop reads
// it once the job has finished.
//
// Rules:
// - One job at a time. While a job runs, only the worker uses the folder; the loop calls
//   nothing but Finished and Cancel. Once Finished is true, everything the job wrote is
//   there for the loop to read.
// - Cancel makes the folder's transfer under way end soon with kCancelled (and the job's
//   later operations at once); the next Start lets the folder work again.
// - Start and Wait wait for the job before; the runner waits for its job when it goes.
//   A job must not throw.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "platform/remote_folder.h"

class TransferRunner {
 public:
  explicit TransferRunner(platform::RemoteFolder& folder);
  ~TransferRunner();
  TransferRunner(const TransferRunner&) = delete;
  TransferRunner& operator=(const TransferRunner&) = delete;

  // Waits for the job before, then runs `job` on the worker.
  void Start(std::function<void()> job);
  // True when no job runs: none was started, or the last one has returned.
  bool Finished() const { return finished_.load(std::memory_order_acquire); }
  // Asks the job's transfer to end soon; it ends with kCancelled. Returns at once.
  void Cancel();
  // Waits until the job has returned; at once when none runs.
  void Wait();

 private:
  platform::RemoteFolder& folder_;
  std::thread worker_;
  std::atomic<bool> finished_{true};
};
