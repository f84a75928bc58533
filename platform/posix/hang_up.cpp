// Hang-ups, ended at once or deferred for a few seconds so that a loop can clean up first.
#include "platform/posix/hang_up.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <unistd.h>

#include "platform/posix/wake_up.h"
#include "platform/terminal_session.h"

namespace platform {
namespace {

std::atomic<bool> deferred{false};
std::atomic<bool> pending{false};

void OnWatchdog(int) {
  RestoreTerminal();
  EndProgramFromSignal();
}

// Async-signal-safe. The first hang-up arms the watchdog; later ones change nothing.
void NoteHangUp() {
  if (pending.exchange(true)) return;
  struct sigaction action {};
  action.sa_handler = OnWatchdog;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  alarm(posix::kWatchdogSeconds);
  posix::WakeUp();
}

}  // namespace

namespace posix {

void OnHangUpSignal(int) {
  if (!deferred.load()) {
    RestoreTerminal();
    EndProgramFromSignal();
  }
  const int savedErrno = errno;
  NoteHangUp();
  errno = savedErrno;
}

void MeetEndOfInput() {
  if (!deferred.load()) EndProgram();
  NoteHangUp();
}

}  // namespace posix

void DeferHangUp(bool on) {
  deferred.store(on);
  if (!on && pending.load()) EndProgram();
}

bool HangUpPending() { return pending.load(); }

}  // namespace platform
