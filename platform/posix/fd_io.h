// Byte-level reads and writes on file descriptors, with the retries that POSIX asks for
// (interrupted calls, partial writes, descriptors left in non-blocking mode).
#pragma once

#include <cstddef>

namespace platform::posix {

// Reads one byte, waiting for it. Returns the byte (0 to 255), or -1 when the input has
// ended: end of file, a hang-up (EIO) or any other read error.
int ReadByte(int fd);

// True when a read on fd would not wait: data, end of file or hang-up is there. Waits at
// most `milliseconds` (0: only looks).
bool WaitReadable(int fd, int milliseconds);

// Writes all `size` bytes, looping on partial writes and interruptions. Returns false
// when the descriptor refuses the data.
bool WriteAll(int fd, const char* data, std::size_t size);

}  // namespace platform::posix
