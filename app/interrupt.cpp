// Ctrl-C: put the terminal back and end the process, touching nothing else (not the
// server's game counter, not the connection). Only async-signal-safe work happens here.
#include "app/interrupt.h"

#include "platform/terminal_session.h"

void HandleInterrupt(int /*signalNumber*/) {
  platform::RestoreTerminal();
  platform::EndProgramFromSignal();
}
