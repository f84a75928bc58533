// The terminal's state for the length of the run, and every way out of the program.
//
// Rules:
// - StartTerminalSession saves the terminal's settings once and puts it into the
//   program's mode: input without line editing or echo, signals on (Ctrl-C raises the
//   interrupt while the program polls the keyboard).
// - RestoreTerminal puts back the saved settings and the normal colours. It is
//   idempotent and async-signal-safe, so every exit path and every signal handler call it.
// - Hang-up and termination signals restore the terminal and end the program with
//   status 0.
// - EndProgram is the one normal way out: flush, restore, exit with status 0.
#pragma once

namespace platform {

void StartTerminalSession();
void RestoreTerminal();
[[noreturn]] void EndProgram();

// Installs the handler of the interrupt signal (Ctrl-C while the program polls). The
// handler must call RestoreTerminal and then EndProgramFromSignal.
void InstallInterruptHandler(void (*handler)(int));

// Ends the process with status 0 from inside a signal handler (async-signal-safe).
[[noreturn]] void EndProgramFromSignal();

}  // namespace platform
