// The pipe through which signal handlers end the program's waits.
#include "platform/posix/wake_up.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform::posix {
namespace {

int readEnd = -1;
int writeEnd = -1;

void Drain() {
  char bytes[64];
  // Ends once the pipe is empty, because the read end does not block; a blocking one would hang
  // here.
  while (read(readEnd, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

void OpenWakeUpPipe() {
  if (readEnd >= 0) return;
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;
  writeEnd = ends[1];
  readEnd = ends[0];
}

void WakeUp() {
  if (writeEnd < 0) return;
  // The interrupted code may be about to look at errno, which write can change.
  const int savedErrno = errno;
  const char byte = 1;
  const ssize_t ignored = write(writeEnd, &byte, 1);  // a full pipe wakes anyway
  (void)ignored;
  errno = savedErrno;
}

Readiness WaitForInputOrWakeUp(int milliseconds) {
  pollfd entries[2] = {{STDIN_FILENO, POLLIN, 0}, {readEnd, POLLIN, 0}};
  const nfds_t count = readEnd >= 0 ? 2 : 1;
  const int ready = poll(entries, count, milliseconds);
  if (ready < 0) return errno == EINTR ? Readiness::kWokenUp : Readiness::kNothing;
  if (count == 2 && entries[1].revents != 0) Drain();
  // Input wins when both are ready; the wake-up byte is already drained by then, so callers have
  // to check the flags themselves. Any event counts, so a hang-up is input too.
  if (entries[0].revents != 0) return Readiness::kInput;
  return ready > 0 ? Readiness::kWokenUp : Readiness::kNothing;
}

}  // namespace platform::posix
