// The terminal's size, and the note that the screen must be drawn again.
#include "platform/posix/screen_change.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/console.h"
#include "platform/posix/wake_up.h"

namespace platform {
namespace {

// The size assumed when standard output is no terminal or tells none.
constexpr TerminalSize kAssumedSize{80, 25};

// Set by handlers, taken by the program's thread: exchange() makes the taking atomic.
std::atomic<bool> screenChanged{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a handler may only touch lock-free atomics");
std::atomic<unsigned> epoch{0};
static_assert(std::atomic<unsigned>::is_always_lock_free,
              "a handler may only touch lock-free atomics");

void OnWindowChange(int) {
  const int savedErrno = errno;
  posix::RaiseScreenChange();
  errno = savedErrno;
}

}  // namespace

namespace posix {

void WatchWindowSize() {
  struct sigaction action {};
  action.sa_handler = OnWindowChange;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, nullptr);
}

void RaiseScreenChange() {
  NewScreenEpoch();
  screenChanged.store(true);
  WakeUp();
}

void NewScreenEpoch() { epoch.fetch_add(1); }

bool ScreenChangeWaiting() { return screenChanged.load(); }

}  // namespace posix

TerminalSize GetTerminalSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return kAssumedSize;
  }
  return {size.ws_col, size.ws_row};
}

bool TakeScreenChange() { return screenChanged.exchange(false); }

unsigned ScreenEpoch() { return epoch.load(); }

}  // namespace platform
