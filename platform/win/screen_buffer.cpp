// The program's own screen buffer: made and activated once at the session's start, and
// the one found at the start activated again on the way out.
//
// - The buffer found at the start is reached through a handle of "CONOUT$" opened while it
//   is the active one. The standard output handle may not do: some consoles (Wine's) give
//   a handle that always reaches whichever buffer is active.
// - The runtime's standard output (descriptor 1, behind std::cout) is pointed at the
//   program's buffer with _dup2, which closes descriptor 1's handle. Where standard error
//   has that very handle too, closing it would cut standard error off: the program then
//   draws in the buffer found at the start instead.
// - The way back sets only the process's standard handle, since the runtime's functions
//   take locks that a thread ended in the middle of a write could hold. Nothing is written
//   through std::cout after the way back, as every way out ends the process right after.
#include "platform/win/screen_buffer.h"

#include <fcntl.h>
#include <io.h>

#include <cstdint>

#include "platform/win/console_handles.h"

namespace platform::win {
namespace {

HANDLE originalBuffer = nullptr;  // the buffer found at the start
volatile LONG inProgramBuffer = 0;
HANDLE drawnInPlace = nullptr;  // the buffer drawn in when the program's own could not be made
volatile LONG cleared = 0;

HANDLE CreateBuffer() {
  HANDLE buffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            CONSOLE_TEXTMODE_BUFFER, nullptr);
  return buffer == INVALID_HANDLE_VALUE ? nullptr : buffer;
}

// The buffer takes the window's size, the window all of it, and the original's attribute.
// A new buffer is made as large as the console's default settings say, which need not be
// the window the user has. The window must fit in the buffer at every step: it is made as
// small as it goes first.
void ShapeLike(HANDLE buffer, const CONSOLE_SCREEN_BUFFER_INFO& original) {
  const SHORT columns = static_cast<SHORT>(original.srWindow.Right - original.srWindow.Left + 1);
  const SHORT rows = static_cast<SHORT>(original.srWindow.Bottom - original.srWindow.Top + 1);
  const SMALL_RECT smallest{0, 0, 0, 0};
  SetConsoleWindowInfo(buffer, TRUE, &smallest);
  SetConsoleScreenBufferSize(buffer, COORD{columns, rows});
  const SMALL_RECT whole{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
  SetConsoleWindowInfo(buffer, TRUE, &whole);
  SetConsoleTextAttribute(buffer, original.wAttributes);
}

// Descriptor 1 and the process's standard output become `buffer`; false when the
// runtime refused, with nothing changed.
bool PointStandardOutputAt(HANDLE buffer) {
  const int descriptor = _open_osfhandle(reinterpret_cast<std::intptr_t>(buffer), _O_TEXT);
  if (descriptor < 0) {
    CloseHandle(buffer);
    return false;
  }
  const bool pointed = _dup2(descriptor, 1) == 0;
  _close(descriptor);  // descriptor 1 holds a handle of its own
  if (pointed) {
    SetStdHandle(STD_OUTPUT_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(1)));
  }
  return pointed;
}

// A handle of the active buffer itself, or null.
HANDLE ActiveBuffer() {
  HANDLE buffer = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
  return buffer == INVALID_HANDLE_VALUE ? nullptr : buffer;
}

// True when standard error is the very handle of standard output.
bool StandardErrorSharesOutput() {
  const std::intptr_t output = _get_osfhandle(1);
  return output != -1 && output == _get_osfhandle(2);
}

// Makes the program's buffer the active one and standard output; false when the console
// or the runtime refused, with the original buffer still active.
bool SwitchToProgramBuffer(const CONSOLE_SCREEN_BUFFER_INFO& info) {
  if (StandardErrorSharesOutput()) {
    return false;
  }
  originalBuffer = ActiveBuffer();
  HANDLE buffer = originalBuffer == nullptr ? nullptr : CreateBuffer();
  if (buffer == nullptr) {
    return false;
  }
  ShapeLike(buffer, info);
  if (!SetConsoleActiveScreenBuffer(buffer)) {
    CloseHandle(buffer);
    return false;
  }
  if (!PointStandardOutputAt(buffer)) {
    SetConsoleActiveScreenBuffer(originalBuffer);
    return false;
  }
  return true;
}

}  // namespace

void EnterProgramBuffer() {
  HANDLE original = ConsoleOutput();
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (inProgramBuffer != 0 || original == nullptr || !GetConsoleScreenBufferInfo(original, &info)) {
    return;
  }
  if (SwitchToProgramBuffer(info)) {
    InterlockedExchange(&inProgramBuffer, 1);
  } else {
    drawnInPlace = original;
  }
}

void LeaveProgramBuffer() {
  if (InterlockedExchange(&inProgramBuffer, 0) != 0) {
    SetConsoleActiveScreenBuffer(originalBuffer);
    SetStdHandle(STD_OUTPUT_HANDLE, originalBuffer);
  } else if (drawnInPlace != nullptr && InterlockedExchange(&cleared, 1) == 0) {
    BlankBuffer(drawnInPlace);
  }
}

void BlankBuffer(HANDLE buffer) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(buffer, &info)) {
    return;
  }
  const COORD home{0, 0};
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD written = 0;
  FillConsoleOutputCharacterA(buffer, ' ', cells, home, &written);
  FillConsoleOutputAttribute(buffer, info.wAttributes, cells, home, &written);
  SetConsoleCursorPosition(buffer, home);
}

}  // namespace platform::win
