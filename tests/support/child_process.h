// Talking to a helper process that a test started (a test FTP server): reading the line it
// announces itself with, within a time-out, and waiting for it to end.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

namespace testsupport {

// Reads one line (without its line end) from the pipe, waiting at most until the
// deadline; empty when the deadline passed or the pipe ended first.
std::string ReadLineBefore(int fd, std::chrono::steady_clock::time_point deadline);

// Waits for the child to end and reaps it; true when it ended within the grace time (or
// is no child of this process any more).
bool WaitForExit(pid_t pid, std::chrono::steady_clock::duration grace);

}  // namespace testsupport
