// Time: milliseconds of the monotonic clock since the program started, and sleeping.
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point Start() {
  static const Clock::time_point start = Clock::now();
  return start;
}

// Fixes the start when the program starts, not at the first reading.
[[maybe_unused]] const Clock::time_point kStartAtLoad = Start();

}  // namespace

std::int64_t MonotonicMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - Start()).count();
}

void SleepMillis(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
