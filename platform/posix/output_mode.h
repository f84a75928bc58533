// Whether the console writes terminal control sequences: only when standard output is a
// terminal, or when tests forced them on.
#pragma once

namespace platform::posix {

// Looks at standard output now; for the normal program path.
bool EscapesOn();

// The same decision from values noted earlier (by NoteOutputKind); async-signal-safe.
bool EscapesOnInSignal();

// Notes whether standard output is a terminal, for EscapesOnInSignal.
void NoteOutputKind();

}  // namespace platform::posix
