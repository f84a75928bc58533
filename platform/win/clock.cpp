// Time on Windows: the performance counter since the program started, and Sleep.
//
// The performance counter is monotonic, keeps counting while the program sleeps and is
// exact to the microsecond; the tick count (GetTickCount64) moves in steps of about
// 16 milliseconds, too coarse for short waits.
#include "platform/clock.h"

#include "platform/win/windows_api.h"

namespace platform {
namespace {

std::int64_t Counter() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

std::int64_t CounterFrequency() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart;
}

const std::int64_t kFrequency = CounterFrequency();
const std::int64_t kStart = Counter();

}  // namespace

// Whole seconds and the rest apart, so that the product never overflows.
std::int64_t MonotonicMillis() {
  const std::int64_t elapsed = Counter() - kStart;
  return elapsed / kFrequency * 1000 + elapsed % kFrequency * 1000 / kFrequency;
}

void SleepMillis(int milliseconds) {
  Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0);
}

}  // namespace platform
