// Whether the console writes terminal control sequences: only when standard output is a
// terminal, or when tests forced them on; and which colours they use.
#pragma once

namespace platform::posix {

// Looks at standard output now; for the normal program path.
bool EscapesOn();

// The same decision from values noted earlier (by NoteOutputKind); async-signal-safe.
bool EscapesOnInSignal();

// Notes, for the run, whether standard output is a terminal and whether that terminal
// offers 256 colours (TerminalHas256Colours, console.h).
void NoteOutputKind();

// True when the session found a terminal with 256 colours: colours are then written as
// 256-colour indexes. Before a session, and when escapes are only forced on (tests), the
// 16-colour form is used.
bool Use256Colours();

}  // namespace platform::posix
