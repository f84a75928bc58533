// Ctrl-C: put the terminal back and end the process with status 130, touching nothing else (not the
// server's game counter, not the connection). Only async-signal-safe work happens here.
#include "app/interrupt.h"

#include "app/exit_status.h"
#include "platform/terminal_session.h"

void HandleInterrupt(int /*signalNumber*/) {
  platform::RestoreTerminal();
  platform::EndProgramFromSignal(kInterruptedStatus);
}
