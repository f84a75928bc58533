// The note that the screen must be drawn again: the window's size changed (SIGWINCH) or
// the program was continued after a stop. Raised from signal handlers, taken by the
// program's loops through TakeScreenChange (console.h).
#pragma once

namespace platform::posix {

// Installs the handler of the window-change signal.
void WatchWindowSize();

// Async-signal-safe: notes the change (a new screen epoch too) and ends the wait in
// progress.
void RaiseScreenChange();

// Async-signal-safe: the screen may show something else than was drawn (ScreenEpoch,
// console.h).
void NewScreenEpoch();

// True while a change is noted and not yet taken.
bool ScreenChangeWaiting();

}  // namespace platform::posix
