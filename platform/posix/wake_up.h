// Waking the program's thread from a signal handler: a pipe to itself.
//
// A handler may not draw or change the program's state beyond a flag; it notes what
// happened in a flag of its own and writes one byte into the pipe, and every wait of the
// program polls the pipe beside standard input, so the wait ends at once. The flags are
// what counts: the bytes only end waits, and any wait may drain them.
#pragma once

namespace platform::posix {

// Opens the pipe once (both ends non-blocking and closed on exec); without it the waits
// look at standard input only.
void OpenWakeUpPipe();

// Async-signal-safe: ends the wait in progress, or the next one.
void WakeUp();

enum class Readiness { kInput, kWokenUp, kNothing };

// Waits at most `milliseconds` (negative: no limit) until standard input can be read
// without waiting (data, end of file or hang-up) or the pipe was written (a signal,
// which also ends the wait), and drains the pipe.
Readiness WaitForInputOrWakeUp(int milliseconds);

}  // namespace platform::posix
