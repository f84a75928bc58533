// Finding the console behind the standard handles.
#include "platform/win/console_handles.h"

namespace platform::win {
namespace {

HANDLE Standard(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// GetConsoleMode succeeds exactly on console handles.
HANDLE IfConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

}  // namespace

HANDLE ConsoleOutput() { return IfConsole(Standard(STD_OUTPUT_HANDLE)); }

HANDLE ConsoleInput() { return IfConsole(Standard(STD_INPUT_HANDLE)); }

HANDLE StandardInput() { return Standard(STD_INPUT_HANDLE); }

}  // namespace platform::win
