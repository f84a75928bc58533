// Waiting for a key without spinning: poll() on standard input and on the signals'
// wake-up pipe, with the time left.
#include <algorithm>
#include <cstdint>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/posix/keyboard_state.h"
#include "platform/posix/screen_change.h"
#include "platform/posix/terminal_modes.h"
#include "platform/posix/wake_up.h"
#include "platform/terminal_session.h"

namespace platform {
namespace {

constexpr int kNoLimit = -1;

// Milliseconds until `deadline`, never below 0; kNoLimit for no deadline.
int TimeLeft(bool limited, std::int64_t deadline) {
  if (!limited) return kNoLimit;
  return static_cast<int>(std::max<std::int64_t>(0, deadline - MonotonicMillis()));
}

}  // namespace

WaitResult WaitForKey(int timeoutMillis) {
  const bool limited = timeoutMillis >= 0;
  const std::int64_t deadline = MonotonicMillis() + (limited ? timeoutMillis : 0);
  for (;;) {
    if (HangUpPending()) return WaitResult::kTimeout;
    if (posix::KeyCodesPending()) return WaitResult::kKey;
    if (posix::ScreenChangeWaiting()) return WaitResult::kScreenChanged;
    switch (posix::WaitForInputOrWakeUp(TimeLeft(limited, deadline))) {
      case posix::Readiness::kInput:
        if (KeyWaiting()) return WaitResult::kKey;
        break;  // the end of input, met by KeyWaiting
      case posix::Readiness::kWokenUp:
        break;  // a signal: the checks above tell which
      case posix::Readiness::kNothing:
        return WaitResult::kTimeout;
    }
  }
}

// The key mode (signals off) for the length of the wait, as ReadKey has it.
WaitResult WaitForKeyToRead(int timeoutMillis) {
  posix::TemporaryInputMode keyMode(posix::InputMode::kKey);
  return WaitForKey(timeoutMillis);
}

}  // namespace platform
