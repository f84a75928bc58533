// Hang-ups on Windows: the console window closed, the user logging off, the system
// shutting down (console control events, on a thread of their own), and the end of the
// keyboard's input met by a key read.
//
// Not deferred, a hang-up ends the program at once. While deferred, it is noted: the
// waits end, the key reads report no key, and the program's thread is expected to call
// EndProgram. The control event's handler waits for that (the system ends the process
// about 5 seconds after a close event, whatever the handler does); after the end of input,
// a watchdog thread ends the program if it has not ended in about 4 seconds.
#pragma once

#include "platform/win/windows_api.h"

namespace platform::win {

// Creates the events that the waits and the handler use; once, at the session's start.
void PrepareHangUps();

// True for the control events that are hang-ups.
bool IsHangUpEvent(DWORD event);

// On the control handler's thread: notes a hang-up. When deferred, waits until EndProgram
// signals its end, at most kCloseGraceMillis, and returns; the handler then ends the
// process. Not deferred, returns at once.
void OnHangUpEvent();

// On the program's thread: the key reader met the end of its input. Ends the program, or,
// while deferred, notes a hang-up, starts the watchdog and returns.
void MeetEndOfInput();

// Signalled while a hang-up is pending (null before PrepareHangUps).
HANDLE HangUpEvent();

// EndProgram calls it just before the process ends: a waiting handler may go on.
void SignalProgramEnd();

}  // namespace platform::win
