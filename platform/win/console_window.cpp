// The console window's size, and its changes: the window is compared with the size last
// taken each time the program asks.
#include "platform/win/console_window.h"

#include "platform/console.h"
#include "platform/win/console_handles.h"

namespace platform {
namespace {

// The size assumed when standard output is no console.
constexpr TerminalSize kAssumedSize{80, 25};

bool sizeKnown = false;
TerminalSize lastSize = kAssumedSize;

bool SameSize(TerminalSize a, TerminalSize b) { return a.columns == b.columns && a.rows == b.rows; }

}  // namespace

namespace win {

void NoteWindowSize() {
  lastSize = GetTerminalSize();
  sizeKnown = true;
}

bool ScreenChangeWaiting() { return sizeKnown && !SameSize(GetTerminalSize(), lastSize); }

}  // namespace win

// The window onto the screen buffer (srWindow, inclusive edges), not the buffer itself.
TerminalSize GetTerminalSize() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  HANDLE console = win::ConsoleOutput();
  if (console == nullptr || !GetConsoleScreenBufferInfo(console, &info)) {
    return kAssumedSize;
  }
  return {info.srWindow.Right - info.srWindow.Left + 1,
          info.srWindow.Bottom - info.srWindow.Top + 1};
}

bool TakeScreenChange() {
  const bool changed = win::ScreenChangeWaiting();
  win::NoteWindowSize();
  return changed;
}

}  // namespace platform
