// Time on Windows: the system's tick count since start-up, and Sleep.
#include "platform/clock.h"

#include "platform/win/windows_api.h"

namespace platform {
namespace {

// The tick count when the program started; GetTickCount64 never wraps and keeps counting
// while the program sleeps.
const ULONGLONG kStartTicks = GetTickCount64();

}  // namespace

std::int64_t MonotonicMillis() {
  return static_cast<std::int64_t>(GetTickCount64() - kStartTicks);
}

void SleepMillis(int milliseconds) {
  Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0);
}

}  // namespace platform
