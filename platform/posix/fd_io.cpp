// Byte-level reads and writes on file descriptors with POSIX's retry rules.
#include "platform/posix/fd_io.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace platform::posix {

bool WaitReadable(int fd, int milliseconds) {
  pollfd entry{fd, POLLIN, 0};
  int ready;
  do {
    ready = poll(&entry, 1, milliseconds);
  } while (ready < 0 && errno == EINTR);
  // Hang-up and error events count as readable because a read then returns at once; a time-out
  // (ready 0) gives false.
  return ready > 0 && (entry.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

int ReadByte(int fd) {
  for (;;) {
    // Unsigned, so byte 0xFF comes back as 255 and cannot be mistaken for the -1 of ended input.
    unsigned char byte = 0;
    const ssize_t got = read(fd, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      WaitReadable(fd, -1);
      continue;
    }
    return -1;
  }
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Sleeps until the descriptor can take data, rather than spinning on write.
      pollfd entry{fd, POLLOUT, 0};
      poll(&entry, 1, -1);
      continue;
    }
    if (written <= 0) return false;
    // After 4 of 10 bytes, the next write starts at the fifth with 6 left.
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace platform::posix
