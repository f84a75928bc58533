// The handlers of the stop signal (Ctrl-Z) and the continue signal (fg, bg).
#include "platform/posix/job_control.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

#include "platform/posix/screen_change.h"
#include "platform/posix/terminal_handover.h"

namespace platform::posix {
namespace {

void OnStop(int);

void Handle(int signalNumber, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signalNumber, &action, nullptr);
}

// Only the terminal's foreground process group may change its settings; a background one
// would be stopped by the terminal for trying.
bool InForeground() { return tcgetpgrp(STDIN_FILENO) == getpgrp(); }

void Continue() {
  if (InForeground()) TakeTerminalAgain();
  RaiseScreenChange();
}

// Hands the terminal back, then stops with the signal's default action. The stop ends
// inside raise(); a process group without a parent shell (orphaned) is not stopped at all,
// and the program goes on at once.
void OnStop(int) {
  const int savedErrno = errno;
  if (InForeground()) HandTerminalBack();
  Handle(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  Handle(SIGTSTP, OnStop);
  Continue();
  errno = savedErrno;
}

void OnContinue(int) {
  const int savedErrno = errno;
  Continue();
  errno = savedErrno;
}

}  // namespace

void InstallJobControl() {
  struct sigaction found {};
  sigaction(SIGTSTP, nullptr, &found);
  if (found.sa_handler != SIG_IGN) Handle(SIGTSTP, OnStop);
  Handle(SIGCONT, OnContinue);
}

}  // namespace platform::posix
