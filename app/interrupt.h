// The handler of the interrupt signal (Ctrl-C while the program is not reading a single
// key): it ends the program at once with status 130 (kInterruptedStatus) and prints
// nothing.
#pragma once

// Restores the terminal and ends the process; async-signal-safe. The signal number is
// ignored.
[[noreturn]] void HandleInterrupt(int signalNumber);
