// The terminal's state for the length of the run, and every way out of the program.
//
// Rules:
// - StartTerminalSession saves the terminal's settings once and puts it into the
//   program's mode: input without line editing or echo, signals on (Ctrl-C raises the
//   interrupt while the program polls the keyboard), flow control off.
// - On a POSIX terminal the session draws on the terminal's alternate screen where it has
//   one, so that the shell's screen comes back as it was on every way out and at a stop;
//   on the Windows console it draws in a console screen buffer of its own, for the same.
// - RestoreTerminal puts back the saved settings and the normal colours, and leaves the
//   alternate screen or the program's screen buffer (a terminal without one is cleared,
//   the cursor on a fresh line). It
//   is idempotent and async-signal-safe, so every exit path and every signal handler call
//   it.
// - Hang-up and termination signals restore the terminal and end the program with
//   status 0.
// - A stop (Ctrl-Z) hands the terminal back as it was found; continuing takes it again in
//   the mode in force at the stop and raises the screen change (console.h).
// - EndProgram is the one normal way out: flush, restore, exit with the status given (0
//   unless the caller says otherwise).
// - Hang-ups can be deferred, so that a loop can clean up on the server before the program
//   ends: see DeferHangUp.
#pragma once

namespace platform {

void StartTerminalSession();
void RestoreTerminal();
[[noreturn]] void EndProgram(int status = 0);

// Installs the handler of the interrupt signal (Ctrl-C while the program polls). The
// handler must call RestoreTerminal and then EndProgramFromSignal.
void InstallInterruptHandler(void (*handler)(int));

// Ends the process with `status` (0 unless given) from inside a signal handler
// (async-signal-safe).
[[noreturn]] void EndProgramFromSignal(int status = 0);

// Hang-ups: closing the terminal or the console window (on Windows also logging off and
// shutting down), and the end of the keyboard's input met by a key read (console.h). Not
// deferred (the default), a hang-up ends the program at once with status
// 0. While deferred, it only turns HangUpPending true: the waits end, the key reads report
// no key, and the loop is expected to clean up and call EndProgram within a few seconds;
// a watchdog ends the program anyway about 4 seconds after the hang-up. Turning deferral
// off with a hang-up pending ends the program at once. Ctrl-C is no hang-up: it keeps
// ending the program through the interrupt handler. Output after a hang-up never waits
// for the gone terminal.
void DeferHangUp(bool on);
bool HangUpPending();

}  // namespace platform
