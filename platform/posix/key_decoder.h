// Turns the control sequences that terminals send for arrow, navigation and function keys
// into the key codes of the Windows console: two codes per key, 224 (or 0 for F1 to F10)
// and the key's scan code.
//
// The input is what followed the Esc byte: the introducer ('[' for CSI, 'O' for SS3) and
// the rest of the sequence up to and including its final byte. Modifier parameters
// (Shift, Ctrl, Alt) are ignored: Ctrl+Up gives the codes of Up.
#pragma once

#include <string>
#include <vector>

namespace platform::posix {

// The key codes of a complete sequence; empty for a sequence of no known key.
std::vector<int> DecodeKeySequence(const std::string& sequence);

// True when `byte` ends a sequence begun with `sequence` (introducer and bytes so far).
bool EndsKeySequence(const std::string& sequence, int byte);

}  // namespace platform::posix
