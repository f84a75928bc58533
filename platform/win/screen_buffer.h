// The program's own console screen buffer, the Windows console's counterpart of a
// terminal's alternate screen: the program draws in a second buffer, made the active one
// for the session, so that the buffer the shell wrote in stays as it was and comes back
// on every way out.
#pragma once

#include "platform/win/windows_api.h"

namespace platform::win {

// Creates the program's buffer, as large as the console's window (no rows beyond it to
// scroll back to), in the attribute of the buffer found at the start, makes it the active
// one and points standard output (the runtime's and the process's) at it. Nothing when
// standard output is no console or the buffer cannot be made: the program then draws in
// the buffer it was given.
void EnterProgramBuffer();

// Makes the buffer found at the start the active one again and standard output its
// handle, so that the shell's screen shows as it was; where the program drew in that
// buffer itself, blanks it and puts the cursor on its first row instead. Idempotent; safe
// on any thread (the console's control events come on one of their own), since it calls
// only the console's functions and no runtime's.
void LeaveProgramBuffer();

// Blanks the whole buffer in its current attribute and puts the cursor home, as the
// shell's "cls" does.
void BlankBuffer(HANDLE buffer);

}  // namespace platform::win
