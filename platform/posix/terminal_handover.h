// Handing the terminal back to the shell and taking it again, for the session's ways out
// and for stopping and continuing (Ctrl-Z, fg). Both are async-signal-safe.
#pragma once

namespace platform::posix {

// Puts the terminal back as the session found it: its settings, the normal colours, a
// visible cursor, autowrap on after the line editor, and no synchronized update left open
// by a write that a signal cut short.
void HandTerminalBack();

// Takes the terminal again after HandTerminalBack: the input mode in force, and autowrap
// off again inside the line editor. Does nothing once the session has ended.
void TakeTerminalAgain();

}  // namespace platform::posix
