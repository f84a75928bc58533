// Whether the console writes terminal control sequences: only when standard output is a
// terminal, or when tests forced them on; and which colours they use.
#pragma once

namespace platform::posix {

// Looks at standard output now; for the normal program path.
bool EscapesOn();

// The same decision from values noted earlier (by NoteOutputKind); async-signal-safe.
bool EscapesOnInSignal();

// Notes, for the run, whether standard output is a terminal that can place the cursor
// (a terminal whose TERM is "dumb", or unset, cannot: it gets plain text as a file does),
// whether that terminal offers 256 colours (TerminalHas256Colours, console.h), whether
// colours are wanted (not when NO_COLOR is set, to anything), and whether it has an
// alternate screen.
void NoteOutputKind();

// True when no colours are written (NO_COLOR): the ball marker is bold and reversed,
// everything else in the terminal's own colours.
bool UseNoColours();

// True when the terminal has an alternate screen (every terminal of the xterm kind; not
// the Linux console and the VT100 kind). Async-signal-safe.
bool UseAlternateScreen();

// True when the session found a terminal with 256 colours: colours are then written as
// 256-colour indexes. Before a session, and when escapes are only forced on (tests), the
// 16-colour form is used.
bool Use256Colours();

}  // namespace platform::posix
