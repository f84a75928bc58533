// The standard handles of the Windows console, fetched anew at every use (no handle is
// held), and whether they are a console at all: when output or input is redirected to a
// file or a pipe, the console calls have nothing to act on.
#pragma once

#include "platform/win/windows_api.h"

namespace platform::win {

// The standard output handle when it is a console screen buffer, else null.
HANDLE ConsoleOutput();

// The standard input handle when it is a console input buffer, else null.
HANDLE ConsoleInput();

// The standard input handle whatever it is (console, pipe, file), or null when there is none.
HANDLE StandardInput();

}  // namespace platform::win
