// Waiting for a key without spinning on Windows: a wait on the console's input handle
// with a time-out. The handle is signalled by every input event, also by mouse, focus and
// buffer-size events, so those are read and dropped; the keys stay for the runtime's key
// functions. The window's size is compared after every event and every quarter second,
// since resizing a window inside its buffer sends no event. Redirected input cannot be
// waited on: it is looked at every few milliseconds.
#include <algorithm>
#include <cstdint>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/terminal_session.h"
#include "platform/win/console_handles.h"
#include "platform/win/console_window.h"
#include "platform/win/hang_up.h"

namespace platform {
namespace {

constexpr DWORD kWindowCheckMillis = 250;
constexpr DWORD kRedirectedCheckMillis = 25;
constexpr DWORD kPeekedRecords = 64;

// Milliseconds until `deadline`, never below 0; INFINITE for no deadline.
DWORD TimeLeft(bool limited, std::int64_t deadline) {
  if (!limited) {
    return INFINITE;
  }
  return static_cast<DWORD>(std::max<std::int64_t>(0, deadline - MonotonicMillis()));
}

// Reads and drops the waiting input events when none of them is a key (KeyWaiting): a key
// is always left for the key reader. Events that arrive meanwhile come after the peeked
// ones and are not touched.
void DropEventsThatAreNoKeys(HANDLE input) {
  INPUT_RECORD records[kPeekedRecords];
  DWORD count = 0;
  if (!PeekConsoleInputA(input, records, kPeekedRecords, &count) || count == 0 || KeyWaiting()) {
    return;
  }
  DWORD read = 0;
  ReadConsoleInputA(input, records, count, &read);
}

// Waits at most `millis` for input events or a hang-up, and drops the events that are no
// keys.
void WaitForEvents(DWORD millis) {
  HANDLE input = win::ConsoleInput();
  HANDLE hangUp = win::HangUpEvent();
  if (input == nullptr) {
    const DWORD slice = std::min(millis, kRedirectedCheckMillis);
    hangUp != nullptr ? static_cast<void>(WaitForSingleObject(hangUp, slice)) : Sleep(slice);
    return;
  }
  HANDLE handles[2] = {input, hangUp};
  const DWORD woken = WaitForMultipleObjects(hangUp != nullptr ? 2 : 1, handles, FALSE, millis);
  if (woken == WAIT_OBJECT_0) {
    DropEventsThatAreNoKeys(input);
  }
}

}  // namespace

WaitResult WaitForKey(int timeoutMillis) {
  const bool limited = timeoutMillis >= 0;
  const std::int64_t deadline = MonotonicMillis() + (limited ? timeoutMillis : 0);
  for (;;) {
    if (HangUpPending()) {
      return WaitResult::kTimeout;
    }
    if (KeyWaiting()) {
      return WaitResult::kKey;
    }
    if (win::ScreenChangeWaiting()) {
      return WaitResult::kScreenChanged;
    }
    const DWORD left = TimeLeft(limited, deadline);
    if (left == 0) {
      return WaitResult::kTimeout;
    }
    WaitForEvents(std::min(left, kWindowCheckMillis));
  }
}

// The console's own handling of Ctrl-C is off for the length of the wait, as the runtime's
// key read has it, so Ctrl-C stays in the input as the key 3.
WaitResult WaitForKeyToRead(int timeoutMillis) {
  HANDLE input = win::ConsoleInput();
  DWORD mode = 0;
  const bool changed = input != nullptr && GetConsoleMode(input, &mode) &&
                       SetConsoleMode(input, mode & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT));
  const WaitResult result = WaitForKey(timeoutMillis);
  if (changed) {
    SetConsoleMode(input, mode);
  }
  return result;
}

}  // namespace platform
