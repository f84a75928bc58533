// Hang-ups on Windows, ended at once or deferred for the few seconds the system allows.
#include "platform/win/hang_up.h"

#include <atomic>

#include "platform/terminal_session.h"

namespace platform {
namespace {

// The system ends a process about 5 s after a close event; the handler waits a little less.
constexpr DWORD kCloseGraceMillis = 4500;
constexpr DWORD kWatchdogMillis = 4000;

std::atomic<bool> deferred{false};
std::atomic<bool> pending{false};
HANDLE hangUpEvent = nullptr;      // manual reset: set while a hang-up is pending
HANDLE programEndEvent = nullptr;  // manual reset: set when EndProgram ends the process

// True for the first hang-up only.
bool NotePending() {
  if (pending.exchange(true)) {
    return false;
  }
  if (hangUpEvent != nullptr) {
    SetEvent(hangUpEvent);
  }
  return true;
}

DWORD WINAPI Watchdog(LPVOID) {
  if (WaitForSingleObject(programEndEvent, kWatchdogMillis) != WAIT_OBJECT_0) {
    RestoreTerminal();
    EndProgramFromSignal();
  }
  return 0;
}

}  // namespace

namespace win {

void PrepareHangUps() {
  if (hangUpEvent == nullptr) {
    hangUpEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  }
  if (programEndEvent == nullptr) {
    programEndEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  }
}

bool IsHangUpEvent(DWORD event) {
  return event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
}

void OnHangUpEvent() {
  if (!deferred.load()) {
    return;
  }
  NotePending();
  if (programEndEvent != nullptr) {
    WaitForSingleObject(programEndEvent, kCloseGraceMillis);
  }
}

void MeetEndOfInput() {
  if (!deferred.load()) {
    EndProgram();
  }
  PrepareHangUps();
  if (NotePending()) {
    HANDLE thread = CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr);
    if (thread != nullptr) {
      CloseHandle(thread);
    }
  }
}

HANDLE HangUpEvent() { return hangUpEvent; }

void SignalProgramEnd() {
  if (programEndEvent != nullptr) {
    SetEvent(programEndEvent);
  }
}

}  // namespace win

void DeferHangUp(bool on) {
  win::PrepareHangUps();
  deferred.store(on);
  if (!on && pending.load()) {
    EndProgram();
  }
}

bool HangUpPending() { return pending.load(); }

}  // namespace platform
