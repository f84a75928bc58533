// The console window's size, and its changes: the window is compared with the size last
// taken each time the program asks.
#include "platform/win/console_window.h"

#include <atomic>

#include "platform/console.h"
#include "platform/win/console_handles.h"

namespace platform {
namespace {

// The size assumed when standard output is no console.
constexpr TerminalSize kAssumedSize{80, 25};

bool sizeKnown = false;
TerminalSize lastSize = kAssumedSize;
std::atomic<bool> redrawAsked{false};
std::atomic<unsigned> epoch{0};

bool SameSize(TerminalSize a, TerminalSize b) { return a.columns == b.columns && a.rows == b.rows; }

}  // namespace

namespace win {

void NoteWindowSize() {
  lastSize = GetTerminalSize();
  sizeKnown = true;
}

bool ScreenChangeWaiting() {
  return redrawAsked.load() || (sizeKnown && !SameSize(GetTerminalSize(), lastSize));
}

void RaiseScreenChange() {
  NewScreenEpoch();
  redrawAsked.store(true);
}

void NewScreenEpoch() { epoch.fetch_add(1); }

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
  if (changed) win::NewScreenEpoch();
  redrawAsked.store(false);
  win::NoteWindowSize();
  return changed;
}

unsigned ScreenEpoch() { return epoch.load(); }

}  // namespace platform
